// Every test binary carries this guard: a requester, file requester or modal
// window that finds no scripted answer fails the running test at once, so a
// forgotten answer can never pass unnoticed or wait for a person.
#include <gtest/gtest.h>

#include "platform/intuition/scripted.h"
#include "tests/common/scripted_guard.h"

namespace {

void FailTheTest(const intuition::ScriptedRequest& r) {
    ADD_FAILURE() << "no scripted answer queued for " << r.kind << " \"" << r.title << "\": " << r.body;
}

const bool installed = [] {
    intuition::SetUnansweredRequestHandler(FailTheTest);
    return true;
}();

}  // namespace

namespace testing_support {

ExpectUnansweredRequests::ExpectUnansweredRequests()
    : previous_(intuition::SetUnansweredRequestHandler([this](const intuition::ScriptedRequest&) { ++count_; })) {}

ExpectUnansweredRequests::~ExpectUnansweredRequests() {
    intuition::SetUnansweredRequestHandler(previous_);
}

}  // namespace testing_support
