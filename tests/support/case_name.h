// Readable names for table-driven cases: the row's `name` with everything but letters and
// digits turned into underscores.
#pragma once

#include <gtest/gtest.h>

#include <cctype>
#include <string>

namespace testing_support {

template <class Row>
std::string CaseName(const ::testing::TestParamInfo<Row>& info) {
    std::string n = info.param.name;
    for (char& c : n) {
        if (!std::isalnum(static_cast<unsigned char>(c)))
            c = '_';
    }
    return n;
}

}  // namespace testing_support
