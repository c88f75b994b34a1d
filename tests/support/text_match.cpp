// The regular expressions of the tests: the one file that instantiates <regex>.
#include "support/text_match.hpp"

#include <regex>

namespace plk::test {

namespace {

// Groups that took no part still get an entry, so an index in the result equals the group number
// in the pattern.
Groups groups_of(const std::smatch& m) {
  Groups out;
  out.reserve(m.size());
  for (const auto& part : m) out.push_back(part.str());
  return out;
}

}  // namespace

std::vector<Groups> regex_all(const std::string& text, const std::string& pattern) {
  const std::regex re(pattern);
  std::vector<Groups> out;
  // The iterator refers to the regex without copying it, so `re` has to outlive the loop.
  for (std::sregex_iterator it(text.begin(), text.end(), re), end; it != end; ++it) out.push_back(groups_of(*it));
  return out;
}

bool regex_search(const std::string& text, const std::string& pattern, Groups* match, bool ignore_case) {
  const std::regex re(pattern, ignore_case ? std::regex::ECMAScript | std::regex::icase : std::regex::ECMAScript);
  std::smatch m;
  if (!std::regex_search(text, m, re)) return false;
  // Copies the text out of the match, which only points into `text`. Without a match, *match keeps
  // its old content.
  if (match) *match = groups_of(m);
  return true;
}

bool regex_whole(const std::string& text, const std::string& pattern) {
  return std::regex_match(text, std::regex(pattern));
}

}  // namespace plk::test
