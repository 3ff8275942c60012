/*
 * Answers requests from a queue instead of a person and keeps a record of them. One shared Script
 * holds the queue, the record and the on/off state, all under its mutex. Load() brings in the
 * answer file at the first use, so its answers come ahead of those queued by calls.
 * TakeScriptedAnswer hands answers out strictly in order, whatever kind of request is asking.
 */
#include "platform/intuition/scripted.h"

#include <cstdio>
#include <cstdlib>
#include <deque>
#include <fstream>
#include <mutex>

namespace intuition {

namespace {

struct Script {
    std::mutex lock;
    bool loaded = false;
    bool enabled = false;
    std::deque<ScriptedAnswer> answers;
    std::vector<ScriptedRequest> requests;
    UnansweredRequestHandler unanswered;
};

Script& S() {
    static Script s;
    return s;
}

// Reads ORVANE_ANSWERS once (lock held).
void Load(Script& s) {
    if (s.loaded) return;
    s.loaded = true;
    const char* path = std::getenv("ORVANE_ANSWERS");
    if (!path || !*path) return;
    // Set before the file is opened: with an unreadable file requests still go to the script, find
    // the queue empty and count as unanswered.
    s.enabled = true;
    std::ifstream in(path);
    if (!in) {
        std::fprintf(stderr, "scripted answers: cannot read %s\n", path);
        return;
    }
    std::string line;
    while (std::getline(in, line)) {
        // Done before the tests below, so that "cancel" with a Windows line ending still matches
        // and a bare "\r" counts as empty.
        if (!line.empty() && line.back() == '\r') line.pop_back();
        if (line.empty() || line[0] == '#') continue;
        ScriptedAnswer a;
        if (line == "cancel") {
            a.cancel = true;
        } else if (line.rfind("text:", 0) == 0) {
            a.text = line.substr(5);
        } else {
            char* end = nullptr;
            long n = std::strtol(line.c_str(), &end, 10);
            // The whole line must be a number: "12" gives 12, while "12a" stops at the "a" and is
            // skipped.
            if (*end) {
                std::fprintf(stderr, "scripted answers: bad line \"%s\" in %s\n", line.c_str(), path);
                continue;
            }
            a.number = static_cast<LONG>(n);
        }
        s.answers.push_back(a);
    }
}

void Log(const ScriptedRequest& r) {
    std::string buttons;
    for (const std::string& b : r.buttons) buttons += (buttons.empty() ? "" : "|") + b;
    if (!r.answered) {
        std::fprintf(stderr, "scripted answers: no answer queued for %s \"%s\": %s [%s]\n", r.kind.c_str(),
                     r.title.c_str(), r.body.c_str(), buttons.c_str());
    }
    if (const char* log = std::getenv("ORVANE_ANSWERS_LOG")) {
        // Opened for appending and closed again for each request, so earlier entries survive and
        // each one is written out before the program goes on.
        if (FILE* f = std::fopen(log, "a")) {
            std::fprintf(f, "%s\t%s\t%s\t%s\t%s\n", r.kind.c_str(), r.title.c_str(), r.body.c_str(), buttons.c_str(),
                         r.answered ? "answered" : "UNANSWERED");
            std::fclose(f);
        }
    }
}

}  // namespace

bool ScriptedAnswersActive() {
    Script& s = S();
    std::lock_guard<std::mutex> lock(s.lock);
    Load(s);
    return s.enabled;
}

void EnableScriptedAnswers(bool on) {
    Script& s = S();
    std::lock_guard<std::mutex> lock(s.lock);
    // Loading comes first because a later first Load() would set `enabled` from the environment
    // and undo a call with false.
    Load(s);
    s.enabled = on;
}

void QueueScriptedAnswer(const ScriptedAnswer& answer) {
    Script& s = S();
    std::lock_guard<std::mutex> lock(s.lock);
    Load(s);
    s.answers.push_back(answer);
}

void QueueScriptedNumber(LONG number) {
    ScriptedAnswer a;
    a.number = number;
    QueueScriptedAnswer(a);
}

std::optional<ScriptedAnswer> TakeScriptedAnswer(const ScriptedRequest& request) {
    Script& s = S();
    ScriptedRequest r = request;
    std::optional<ScriptedAnswer> answer;
    {
        std::lock_guard<std::mutex> lock(s.lock);
        Load(s);
        if (!s.answers.empty()) {
            answer = s.answers.front();
            s.answers.pop_front();
        }
        r.answered = answer.has_value();
        // Recorded before the handler runs, so a handler that calls RecordedRequests() finds this
        // request there.
        s.requests.push_back(r);
    }
    Log(r);
    if (!r.answered) {
        UnansweredRequestHandler handler;
        {
            std::lock_guard<std::mutex> lock(s.lock);
            // Copied so that it can be called without the lock; the mutex is not recursive, and a
            // handler calling back into these functions would otherwise deadlock.
            handler = s.unanswered;
        }
        if (handler) handler(r);
    }
    return answer;
}

UnansweredRequestHandler SetUnansweredRequestHandler(UnansweredRequestHandler handler) {
    Script& s = S();
    std::lock_guard<std::mutex> lock(s.lock);
    // After the swap the parameter holds the previous handler, which is what gets returned.
    std::swap(s.unanswered, handler);
    return handler;
}

std::vector<ScriptedRequest> RecordedRequests() {
    Script& s = S();
    std::lock_guard<std::mutex> lock(s.lock);
    return s.requests;
}

void ResetScriptedAnswers() {
    Script& s = S();
    std::lock_guard<std::mutex> lock(s.lock);
    s.answers.clear();
    s.requests.clear();
    // Lets the Load() below read the environment again. The unanswered-request handler is kept
    // across a reset.
    s.loaded = false;
    s.enabled = false;
    Load(s);
}

}  // namespace intuition
