// Readable names of parameterised cases. GoogleTest names a case by the generator of its
// instantiation (else by its index), and the test list of the build shows that name: a case of a
// table is named after the text that describes it.
#pragma once
#include <gtest/gtest.h>

#include <cctype>
#include <string>

namespace plk::test {

// A text as a case name, which GoogleTest takes only of letters, digits and underscores: those
// are kept, every run of other characters becomes one underscore ("log: below 1" is log_below_1).
inline std::string param_name(const std::string& text) {
  std::string out;
  for (const char c : text) {
    if (std::isalnum(static_cast<unsigned char>(c))) {
      out += c;
    } else if (!out.empty() && out.back() != '_') {
      out += '_';
    }
  }
  while (!out.empty() && out.back() == '_') out.pop_back();
  return out.empty() ? "unnamed" : out;
}

// The generator for cases that describe themselves in a text member:
// INSTANTIATE_TEST_SUITE_P(Table, Scaling, ::testing::ValuesIn(kCases), NamedBy<&ScaleCase::what>()).
template <auto kText>
struct NamedBy {
  template <class Case>
  std::string operator()(const ::testing::TestParamInfo<Case>& info) const {
    return param_name(info.param.*kText);
  }
};

}  // namespace plk::test
