#pragma once

#include <cctype>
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
