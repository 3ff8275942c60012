// The bodies of ARexx frames: "<flag><command>" and "<rc> <rc2>\n<result>".
#include <cstdio>
#include <cstdlib>

#include "platform/rexx/rexx.h"

namespace rexx {

std::string EncodeCommand(const std::string& command, bool wantResult) {
    return (wantResult ? "R" : "-") + command;
}

bool DecodeCommand(const std::string& body, std::string& command, bool& wantResult) {
    // The flag byte is mandatory, so an empty body is refused, and neither output is touched on
    // failure.
    if (body.empty() || (body[0] != 'R' && body[0] != '-')) return false;
    wantResult = body[0] == 'R';
    command = body.substr(1);
    return true;
}

std::string EncodeAnswer(const Answer& answer) {
    // Two 64-bit numbers of up to 20 characters each, a space, a newline and the NUL need 43
    // bytes, so the head fits.
    char head[48];
    std::snprintf(head, sizeof head, "%ld %ld\n", static_cast<long>(answer.rc), static_cast<long>(answer.rc2));
    return head + answer.result;
}

bool DecodeAnswer(const std::string& body, Answer& answer) {
    // Only the first newline separates, so a result may hold newlines itself: "0 0\nab\ncd" gives
    // the result "ab\ncd".
    const size_t nl = body.find('\n');
    if (nl == std::string::npos) return false;
    long rc = 0, rc2 = 0;
    if (std::sscanf(body.substr(0, nl).c_str(), "%ld %ld", &rc, &rc2) != 2) return false;
    answer.rc = static_cast<LONG>(rc);
    answer.rc2 = static_cast<LONG>(rc2);
    answer.result = body.substr(nl + 1);
    return true;
}

PortSend SendCommand(const std::string& host, const std::string& command, bool wantResult, Answer* answer,
                     int timeoutMs) {
    std::string reply;
    const PortSend sent =
        SendPortFrame(host, FRAME_KIND_AREXX, EncodeCommand(command, wantResult), answer ? &reply : nullptr, timeoutMs);
    // A reply that cannot be parsed is reported as no answer, and *answer then keeps the values it
    // had.
    if (sent == PortSend::Answered && !DecodeAnswer(reply, *answer)) return PortSend::NoAnswer;
    return sent;
}

}  // namespace rexx
