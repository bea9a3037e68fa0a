/*
 * Tests the engine's string formatting. vqeStrFormat works like printf into a sized buffer, always
 * ends the text with a terminator, writes nothing when the size is 0, and turns wide text into
 * code-page bytes. vqeiMaxStrLen gives an upper bound on the buffer a format needs, counted by
 * fixed rules per conversion. vqeiMTOA is checked with parameterized cases at the unit boundaries.
 */
#include <gtest/gtest.h>

#include <cstdarg>
#include <cstring>
#include <ostream>
#include <string>

#include "talvek.h"

namespace {

// Formats through the argument-list form, which the compiler does not check against the format.
std::string Format(const char* format, ...) {
  char buffer[256];
  va_list args;
  va_start(args, format);
  vqeStrVFormat(sizeof buffer, buffer, format, args);
  va_end(args);
  return buffer;
}

// Returns vqeiMaxStrLen's bound, terminator included: "ab%%c" prints four characters and bounds to
// 5.
DWORD Bound(const char* format, ...) {
  va_list args;
  va_start(args, format);
  DWORD bound = vqeiMaxStrLen(format, args);
  va_end(args);
  return bound;
}

TEST(StrFormat, FormatsLikePrintf) {
  char buffer[64];
  EXPECT_STREQ(vqeStrFormat(sizeof buffer, buffer, "%s=%d %05.2f %x %c%%", "k", -12, 3.14159, 255,
                            'z'),
               "k=-12 03.14 ff z%");
  EXPECT_STREQ(vqeStrFormat(sizeof buffer, buffer, "[%-4s|%4s|%.2s]", "ab", "cd", "xyz"),
               "[ab  |  cd|xy]");
  // '*' takes the width or precision from the argument list: width 4 for 7, width 3 left-aligned
  // for 8, and precision 1 for 2.25.
  EXPECT_STREQ(vqeStrFormat(sizeof buffer, buffer, "%*d|%-*d|%.*f", 4, 7, 3, 8, 1, 2.25),
               "   7|8  |2.2");
  EXPECT_STREQ(vqeStrFormat(sizeof buffer, buffer, "%lld %zu %lu", -5LL, size_t{6}, 7UL),
               "-5 6 7");
  const char* none = nullptr;
  // Goes through Format so the null argument for %s is not checked at compile time.
  EXPECT_EQ(Format("%s", none), "(null)");
}

TEST(StrFormat, CutsAtSizeMinusOneAndAlwaysTerminates) {
  char buffer[8];
  std::memset(buffer, '#', sizeof buffer);
  // A size of 5 keeps 4 characters and the terminator, and byte 5 is never written.
  EXPECT_STREQ(vqeStrFormat(5, buffer, "%s", "abcdefgh"), "abcd");
  EXPECT_EQ(buffer[5], '#');
  EXPECT_STREQ(vqeStrFormat(1, buffer, "%s", "abc"), "");
}

TEST(StrFormat, SizeZeroLeavesTheBufferUntouched) {
  char buffer[4] = {'x', 'y', 'z', '\0'};
  EXPECT_EQ(vqeStrFormat(0, buffer, "%s", "abc"), buffer);
  EXPECT_STREQ(buffer, "xyz");
}

TEST(StrFormat, PointerPrintsCapitalDigitsOfThePointerWidth) {
  char buffer[64];
  vqeStrFormat(sizeof buffer, buffer, "0x%p", reinterpret_cast<void*>(0xABCDEF));
  // The pointer prints as sizeof(void*) × 2 hex digits, with zeros in front of ABCDEF.
  std::string expected = "0x" + std::string(sizeof(void*) * 2 - 6, '0') + "ABCDEF";
  EXPECT_EQ(std::string(buffer), expected);
}

TEST(StrFormat, WideTextsBecomeCodePageBytes) {
  char buffer[32];
  EXPECT_STREQ(vqeStrFormat(sizeof buffer, buffer, "%ls|%S|%lc", L"\u017c\u00f3\u0142w",
                            L"ab", static_cast<wint_t>(L'\u0105')),
               "\xBF\xF3\xB3w|ab|\xB9");
  // A character outside the code page becomes '?'.
  EXPECT_STREQ(vqeStrFormat(sizeof buffer, buffer, "%ls", L"\u4e2d"), "?");
}

TEST(StrFormat, CountConversionStoresCharactersSoFar) {
  char buffer[32];
  int count = 0;
  // %n stores 3, the count of characters written before it.
  vqeStrFormat(sizeof buffer, buffer, "abc%n%s", &count, "de");
  EXPECT_EQ(count, 3);
  EXPECT_STREQ(buffer, "abcde");
}

struct BoundCase {
  const char* name;
  DWORD expected;
  DWORD actual;
};

TEST(MaxStrLen, CountsByTheRules) {
  const wchar_t* wideNull = nullptr;
  // An integer counts 32 and a float 128 unless the width and precision add up to more, for
  // example "%100.100f" gives 100 + 100 + 1 = 201. An empty string counts 1 and a null string
  // counts 6. The last case checks that %s after %d reads the right argument: 32 + 3 + 128 + 1.
  const BoundCase cases[] = {
      {"plain text and %%", 5, Bound("ab%%c")},
      {"character", 3, Bound("%c", 'x')},
      {"wide character", 3, Bound("%lc", static_cast<wint_t>(L'x'))},
      {"string", 6, Bound("x%s", "abcd")},
      {"empty string counts 1", 2, Bound("%s", "")},
      {"null string counts 6", 7, Bound("%s", static_cast<const char*>(nullptr))},
      {"wide string", 4, Bound("%ls", L"abc")},
      {"null wide string", 7, Bound("%S", wideNull)},
      {"string raised to the width", 11, Bound("%10s", "abc")},
      {"string cut to the precision", 3, Bound("%.2s", "abcdef")},
      {"string width after precision", 11, Bound("%10.2s", "abcdef")},
      {"hash adds two", 35, Bound("%#x", 1)},
      {"integer", 33, Bound("%d", 5)},
      {"integer wide", 41, Bound("%40d", 5)},
      {"integer width and precision", 46, Bound("%5.40d", 5)},
      {"integer precision alone", 42, Bound("%.40d", -5)},
      {"pointer", 33, Bound("%p", nullptr)},
      {"float", 129, Bound("%f", 1.0)},
      {"float wide", 201, Bound("%100.100f", 1.0)},
      {"huge fixed float", 1 + 1 + 309 + 1 + 6 + 6, Bound("%f", 1e308)},
      {"width from the list", 201, Bound("%*.*f", 150, 50, 1.0)},
      {"count conversion", 3, Bound("a%nb", static_cast<int*>(nullptr))},
      {"unknown conversion", 3, Bound("a%yb")},
      {"size prefixes", 32 * 3 + 1, Bound("%ld%hd%Nd", 1L, 2, 3)},
      {"arguments stay aligned", 32 + 3 + 128 + 1, Bound("%d%s%f", 1, "abc", 2.0)},
  };
  for (const BoundCase& c : cases) EXPECT_EQ(c.actual, c.expected) << c.name;
}

// The real formatted length plus its terminator must never pass the bound, even for very large
// floats and long precisions.
TEST(MaxStrLen, IsAnUpperBoundOfTheFormattedText) {
  char buffer[2048];
  struct {
    const char* format;
    double value;
  } floats[] = {{"%f", -1e300}, {"%.120e", -1.5}, {"%g", 1e-300}, {"%#.0f", 5.0}};
  for (const auto& f : floats) {
    vqeStrFormat(sizeof buffer, buffer, f.format, f.value);
    EXPECT_LE(std::strlen(buffer) + 1, Bound(f.format, f.value)) << f.format;
  }
  vqeStrFormat(sizeof buffer, buffer, "%.40d", -5);
  EXPECT_LE(std::strlen(buffer) + 1, Bound("%.40d", -5));
}

struct MtoaCase {
  DWORD bytes;
  const char* text;
};

// Shows only the byte count when gtest names a case.
void PrintTo(const MtoaCase& c, std::ostream* out) { *out << c.bytes; }

class Mtoa : public testing::TestWithParam<MtoaCase> {};

TEST_P(Mtoa, WritesTheSize) {
  char buffer[32];
  EXPECT_STREQ(vqeiMTOA(buffer, GetParam().bytes), GetParam().text);
}

// Values on either side of each switch in unit and in number of decimals.
INSTANTIATE_TEST_SUITE_P(Boundaries, Mtoa,
                         testing::Values(MtoaCase{0, "0.000 KB"}, MtoaCase{1023, "0.999 KB"},
                                         MtoaCase{10239, "9.999 KB"}, MtoaCase{10240, "10.00 KB"},
                                         MtoaCase{102399, "100.00 KB"},
                                         MtoaCase{102400, "100.0 KB"},
                                         MtoaCase{1023999, "1000.0 KB"},
                                         MtoaCase{1024000, "0.977 MB"},
                                         MtoaCase{10485760, "10.00 MB"},
                                         MtoaCase{104857600, "100.0 MB"},
                                         MtoaCase{1048575999, "1000.0 MB"},
                                         MtoaCase{1048576000, "0.977 GB"},
                                         MtoaCase{0xFFFFFFFFu, "4.000 GB"}));

}  // namespace
