// The date and time texts of the library clock, as file headers, the protocol and the usage log
// show them.
#include "plot/date_texts.hpp"

#include <ctime>

#include "core/clock.hpp"
#include "core/number_text.hpp"

namespace plk {

namespace {
thread_local char date_text[11];
thread_local char time_text[9];
}  // namespace

const char* dddate() {
  std::tm t;
  clock_now(&t);
  const int year = t.tm_year + 1900 < 0 ? 0 : t.tm_year + 1900 > 9999 ? 9999 : t.tm_year + 1900;
  qqicha(t.tm_mday, date_text, 3, 2, 1);
  date_text[2] = '.';
  qqicha(t.tm_mon + 1, date_text + 3, 3, 2, 1);
  date_text[5] = '.';
  qqicha(year, date_text + 6, 5, 4, 1);
  return date_text;
}

const char* ddtime() {
  std::tm t;
  clock_now(&t);
  qqicha(t.tm_hour, time_text, 3, 2, 1);
  time_text[2] = ':';
  qqicha(t.tm_min, time_text + 3, 3, 2, 1);
  time_text[5] = ':';
  qqicha(t.tm_sec, time_text + 6, 3, 2, 1);
  return time_text;
}

}  // namespace plk
