#include "platform/rexx/script_host.h"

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

}  // namespace rexx
