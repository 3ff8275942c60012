#include "platform/rexx/script_host.h"

#include "platform/dos/vars.h"
#include "platform/rexx/rexx.h"

namespace rexx {

ScriptAnswer SendFromScript(const std::string& host, const std::string& command, bool wantResult) {
    ScriptAnswer out;
    Answer answer;
    const PortSend sent = SendCommand(host, command, wantResult, &answer);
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
