#include "doubles/doubles.h"

namespace doubles {

std::map<std::string, int>& Calls() {
    static std::map<std::string, int> calls;
    return calls;
}

int CallCount(const std::string& name) {
    // Uses find because operator[] would add a zero entry for a name that was never called.
    auto it = Calls().find(name);
    return it == Calls().end() ? 0 : it->second;
}

void Record(const std::string& name) {
    ++Calls()[name];
    Sequence().push_back(name);
}

std::vector<std::string>& Sequence() {
    static std::vector<std::string> sequence;
    return sequence;
}

std::set<std::string>& Failing() {
    static std::set<std::string> failing;
    return failing;
}

bool Succeeds(const std::string& name) {
    Record(name);
    return Failing().count(name) == 0;
}

std::map<std::string, std::string>& LastArguments() {
    static std::map<std::string, std::string> arguments;
    return arguments;
}

void Reset() {
    Calls().clear();
    LastArguments().clear();
    Sequence().clear();
    Failing().clear();
}

}  // namespace doubles
