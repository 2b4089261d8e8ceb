// The bet dialog's number reader over a table of texts: what it takes, where it stops, and its limits.
#include <gtest/gtest.h>

#include <limits>
#include <string>

#include "betting/betting.h"

namespace {

// Runs ReadNumber and ReadWholeDollars over tables of texts and compares each result with a
// written-out expectation. The two treat doubtful input differently: ReadNumber still gives a
// number, 0 where none can be read and the nearest limit where the value does not fit, while
// ReadWholeDollars refuses the whole text through its return value. Each test loops over its own
// table with a SCOPED_TRACE or the text itself naming the row that failed. No row depends on
// another, so rows can be added or moved freely.
constexpr int32_t kMax = std::numeric_limits<int32_t>::max();
constexpr int32_t kMin = std::numeric_limits<int32_t>::min();

// The text is a std::string and not a literal because some rows build theirs at run time, up to
// 100,002 characters long.
struct NumberCase {
  const char* rule;
  std::string text;
  int32_t value;
};

// The cut toward zero comes after the exponent is applied: "25e-1" is 2.5 and reads 2, while
// "-.5e1" is exactly -5. The row with 30 decimal places and e31 must give 10, so neither the
// digits nor the exponent may be clamped on its own before the two are combined.
const NumberCase kNumbers[] = {
    {"the empty text reads 0", "", 0},
    {"blanks before the number are skipped", "  7", 7},
    {"a tab counts as a blank", "\t7", 7},
    {"a plus sign", "+5", 5},
    {"a minus sign", "-5", -5},
    {"an exponent with e", "1e2", 100},
    {"an exponent with E", "1E2", 100},
    {"an exponent with D", "1D1", 10},
    {"an exponent with d", "1d1", 10},
    {"a signed exponent", "25e-1", 2},
    {"an exponent sign with a plus", "3e+1", 30},
    {"an exponent without digits is not read", "1e", 1},
    {"an exponent sign without digits is not read", "1e+", 1},
    {"a fraction is cut toward zero", "2.9", 2},
    {"a negative fraction is cut toward zero", "-2.9", -2},
    {"a fraction without a whole part", ".5", 0},
    {"a fraction without its digits", "5.", 5},
    {"a fraction scaled by its exponent", "-.5e1", -5},
    {"a point alone is no number", ".", 0},
    {"a sign alone is no number", "+", 0},
    {"a dollar sign is a currency sign", "$25", 25},
    {"the currency sign comes before the minus", "$-5", -5},
    {"blanks before the currency sign", "  $7", 7},
    {"a minus before the dollar is no number", "-$5", 0},
    {"a dollar alone is no number", "$", 0},
    {"letters are no number", "abc", 0},
    {"reading stops at the first letter", "12abc", 12},
    {"reading stops at a blank", "7 5", 7},
    {"no binary notation", "%101", 0},
    {"no hexadecimal notation", "&H10", 0},
    {"no octal notation", "&O17", 0},
    {"leading zeros", "000000000000000000000000042", 42},
    {"the largest whole number", "2147483647", kMax},
    {"the smallest whole number", "-2147483648", kMin},
    {"one above the range is clamped", "2147483648", kMax},
    {"one below the range is clamped", "-2147483649", kMin},
    {"far above the range is clamped", "99999999999", kMax},
    {"far below the range is clamped", "-99999999999", kMin},
    {"a huge exponent is clamped", "1e400", kMax},
    {"a huge negative number is clamped", "-1e400", kMin},
    {"a tiny number reads 0", "1e-400", 0},
    {"an exponent too long for any integer is clamped", "1e99999999999999999999", kMax},
    {"zero to a huge power is zero", "0e99999", 0},
    {"a long fraction of zeros with a matching exponent", "0.000000000000000000000000000001e31", 10},
    {"digits beyond the seventeenth still count for the size", "1.23456789012345678901e9", 1234567890},
    {"a number with thousands of digits is clamped", "1" + std::string(5000, '0'), kMax},
    {"an exponent with a hundred thousand digits is clamped", "1e" + std::string(100000, '9'), kMax},
    {"thousands of zeros after the point read 0", "0." + std::string(5000, '0') + "1", 0},
};

TEST(ReadNumber, EveryTextOfTheTable) {
  for (const NumberCase& c : kNumbers) {
    SCOPED_TRACE(c.rule);
    // Only the first 40 characters are printed, or a failing row could fill the log with a hundred
    // thousand digits.
    EXPECT_EQ(ReadNumber(c.text), c.value) << '"' << c.text.substr(0, 40) << '"';
  }
}

}  // namespace

// What the bet dialog's field takes: whole dollars only, with a "$" before them and commas between
// thousands; anything else is no amount.
TEST(ReadWholeDollars, OnlyWholeDollarsAreAnAmount) {
  // A refused row carries amount 0 only as a filler; the loop does not compare it. Note
  // 2147483648: ReadNumber clamps it to the limit, but here one dollar too many is no amount.
  const struct {
    const char* text;
    bool valid;
    int32_t amount;
  } cases[] = {
      {"25", true, 25},
      {"$25", true, 25},
      {"  40 ", true, 40},
      {"0", true, 0},
      {"007", true, 7},
      {"1,250", true, 1250},
      {"$12,345,678", true, 12345678},
      {"2147483647", true, 2147483647},
      {"2,147,483,647", true, 2147483647},
      {"", false, 0},
      {"   ", false, 0},
      {"$", false, 0},
      {"abc", false, 0},
      {"5.5", false, 0},
      {"12abc", false, 0},
      {"-5", false, 0},
      {"+5", false, 0},
      {"1e3", false, 0},
      {"$$5", false, 0},
      {"5$", false, 0},
      {"12,50", false, 0},
      {"1,2345", false, 0},
      {"1234,567", false, 0},
      {",123", false, 0},
      {"123,", false, 0},
      {"1,,234", false, 0},
      {"2147483648", false, 0},
      {"99999999999999999999", false, 0},
      {"&H10", false, 0},
      {"1 000", false, 0},
  };
  for (const auto& c : cases) {
    // Valid amounts in the table are 0 or more, so -1 shows whether the output was written: "0"
    // must turn it into 0, and the empty text must leave it.
    int32_t amount = -1;
    EXPECT_EQ(ReadWholeDollars(c.text, amount), c.valid) << '"' << c.text << '"';
    EXPECT_EQ(amount, c.valid ? c.amount : -1) << '"' << c.text << "\" (no amount leaves it as it was)";
  }
}
