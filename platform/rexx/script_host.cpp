#include "platform/rexx/script_host.h"

#include <cstdlib>
#include <limits>

#include "platform/dos/vars.h"
#include "platform/rexx/rexx.h"

namespace rexx {

namespace {

// A host that ends closes its connection, which ends the wait at once; a
// host alive but busy is waited for, as a user answering a requester is.
int AnswerWaitMs() {
    const char* v = std::getenv("ORVANE_RX_TIMEOUT_MS");
    const int ms = v ? std::atoi(v) : 0;
    return ms > 0 ? ms : std::numeric_limits<int>::max();
}

}  // namespace

ScriptAnswer SendFromScript(const std::string& host, const std::string& command, bool wantResult) {
    ScriptAnswer out;
    Answer answer;
    const PortSend sent = SendCommand(host, command, wantResult, &answer, AnswerWaitMs());
    out.hostFound = sent != PortSend::NoPort;
    out.answered = sent == PortSend::Answered;
    out.rc = answer.rc;
    out.rc2 = answer.rc2;
    out.result = std::move(answer.result);
    return out;
}

std::vector<std::string> LivePortNames() { return PublicPortNames(); }

bool ReadEnvVariable(const std::string& name, std::string& value) {
    std::string buffer(4096, '\0');
    const LONG length = dos::GetVar(name.c_str(), buffer.data(), static_cast<LONG>(buffer.size()),
                                    dos::GVF_GLOBAL_ONLY | dos::GVF_BINARY_VAR);
    if (length < 0) return false;
    value = buffer.substr(0, static_cast<size_t>(length));
    return true;
}

}  // namespace rexx
