// Scripted answers for everything that would wait for a person: requesters,
// file requesters, modal windows. Tests queue answers in-process; whole-program
// runs name a file of answers in ORVANE_ANSWERS (one answer per line: a
// number for a button, "text:<text>" for a typed or chosen text, "cancel").
// Every request is recorded; a request with no answer queued fails at once.
#pragma once

#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "platform/exec/types.h"

namespace intuition {

struct ScriptedRequest {
    std::string kind;   // "requester", "file", "font", "screenmode", "window", ...
    std::string title;
    std::string body;
    std::vector<std::string> buttons;
    bool answered = false;
};

struct ScriptedAnswer {
    LONG number = 0;       // the button's answer
    std::string text;      // a path, a name, typed text
    bool cancel = false;
};

// Whether requests are answered from the script instead of by a person: set
// by EnableScriptedAnswers or by ORVANE_ANSWERS in the environment.
bool ScriptedAnswersActive();
void EnableScriptedAnswers(bool on);
void QueueScriptedAnswer(const ScriptedAnswer& answer);
void QueueScriptedNumber(LONG number);
// Records the request and takes the next answer; nullopt (logged on stderr
// and to ORVANE_ANSWERS_LOG when set) when none is queued.
std::optional<ScriptedAnswer> TakeScriptedAnswer(const ScriptedRequest& request);
std::vector<ScriptedRequest> RecordedRequests();
// For a small modal window that the program runs with its own input loop:
// the answer becomes that window's input (a number n: the gadget-up of the
// gadget with id n; cancel: the close gadget).
struct Window;
void QueueScriptedWindowAnswer(Window* win, const ScriptedAnswer& answer);

// Called (outside any lock) for every request that found no answer queued, so
// that a test harness can fail the running test at once. Returns the previous
// handler; an empty handler only logs.
using UnansweredRequestHandler = std::function<void(const ScriptedRequest&)>;
UnansweredRequestHandler SetUnansweredRequestHandler(UnansweredRequestHandler handler);

// Forgets queued answers and recorded requests (and rereads ORVANE_ANSWERS).
void ResetScriptedAnswers();

}  // namespace intuition
