// Names parameterised cases after the `name` field of their parameter.
#pragma once

#include <gtest/gtest.h>

#include <string>

namespace ui {

struct CaseName {
    template <class Param>
    std::string operator()(const ::testing::TestParamInfo<Param>& info) const {
        return info.param.name;
    }
};

} // namespace ui
