#include "doubles/doubles.h"

namespace doubles {

std::map<std::string, int>& Calls() {
    static std::map<std::string, int> calls;
    return calls;
}

int CallCount(const std::string& name) {
    auto it = Calls().find(name);
    return it == Calls().end() ? 0 : it->second;
}

void Record(const std::string& name) { ++Calls()[name]; }

std::map<std::string, std::string>& LastArguments() {
    static std::map<std::string, std::string> arguments;
    return arguments;
}

void Reset() {
    Calls().clear();
    LastArguments().clear();
}

}  // namespace doubles
