#pragma once

#include <cctype>
#include <ostream>
#include <string>

namespace ovra::test {

// A readable gtest parameter name from a case description: letters and digits only.
inline std::string caseName(const std::string& description) {
    std::string name;
    bool upper = true;
    for (const char c : description) {
        if (std::isalnum(static_cast<unsigned char>(c))) {
            name += upper ? char(std::toupper(static_cast<unsigned char>(c))) : c;
            upper = false;
        } else {
            upper = true;
        }
    }
    return name.empty() ? std::string("Empty") : name;
}

// For parameter structs with a `what` member.
struct NameFromWhat {
    template <typename Info> std::string operator()(const Info& info) const {
        return caseName(info.param.what);
    }
};

} // namespace ovra::test

// gtest prints a parameter through a PrintTo that argument-dependent lookup finds beside its
// type; a case with a description prints as that text, not as a dump of its bytes. A case type
// inside an unnamed namespace needs `using ::PrintTo;` in that namespace.
template <typename Case>
requires requires(const Case& c, std::ostream& out) {
    out << c.what;
}
void PrintTo(const Case& c, std::ostream* out) {
    *out << c.what;
}
