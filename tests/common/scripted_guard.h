// For tests that check what happens to a request with no answer queued: while
// an object of this type lives, such requests are counted instead of failing
// the test.
#pragma once

#include "platform/intuition/scripted.h"

namespace testing_support {

class ExpectUnansweredRequests {
public:
    ExpectUnansweredRequests();
    ~ExpectUnansweredRequests();
    ExpectUnansweredRequests(const ExpectUnansweredRequests&) = delete;
    ExpectUnansweredRequests& operator=(const ExpectUnansweredRequests&) = delete;
    int count() const { return count_; }

private:
    intuition::UnansweredRequestHandler previous_;
    int count_ = 0;
};

}  // namespace testing_support
