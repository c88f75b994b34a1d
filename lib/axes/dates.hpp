// Calendar arithmetic relative to the base date of a record: day numbers of dates, the date of a
// day number, weekdays. Proleptic Gregorian calendar, worked in closed form with 64-bit
// intermediates, so that far years cost no more than near ones and never overflow.
#pragma once
#include "core/gate.hpp"

namespace plk {

int jqqmon(int month, int year);  // days in the month (1..12) of the year

// Days from 1 January 1970 to the date; the day counts on linearly past the month's end (31 April
// is 1 May), as the date check lets such days through.
long long day_count(long long year, int month, long long day);
// The date of a day count; false when its year does not fit an int.
bool date_of_count(long long n, int* day, int* month, int* year);

// The body of incdat and trfdat on a record, without the level gate (the axis code calls them).
int qqincdat(G_PLAKOR* g, int day, int month, int year);
void qqtrfdat(G_PLAKOR* g, int n, int* day, int* month, int* year);
int qqwkday(int day, int month, int year);  // weekday 1 (Monday) .. 7 of a checked date

}  // namespace plk
