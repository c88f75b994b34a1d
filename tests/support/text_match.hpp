// Regular expressions for the tests (std::regex, ECMAScript grammar), compiled once in
// text_match.cpp: the templates of <regex> cost every file that includes them seconds of
// compilation, twice over in the two precisions.
#pragma once
#include <string>
#include <vector>

namespace plk::test {

// A match: the whole matched text, then each group (empty when the group took part in nothing).
using Groups = std::vector<std::string>;

// Every match of `pattern` in `text`, in order, none overlapping (as std::sregex_iterator).
std::vector<Groups> regex_all(const std::string& text, const std::string& pattern);

// Whether `pattern` matches somewhere in `text` (std::regex_search); the first match into `match`.
bool regex_search(const std::string& text, const std::string& pattern, Groups* match = nullptr,
                  bool ignore_case = false);

// Whether `pattern` matches the whole of `text` (std::regex_match).
bool regex_whole(const std::string& text, const std::string& pattern);

}  // namespace plk::test
