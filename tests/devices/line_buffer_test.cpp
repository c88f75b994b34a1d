// The output line buffer: 80-character lines for text devices, 80-byte records for CGM, word
// wrapping for PostScript.
#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <random>
#include <string>
#include <vector>

#include "core/gate.hpp"
#include "devices/line_buffer.hpp"
#include "devices/plot_files.hpp"
#include "support/capture.hpp"

namespace {

// A record with the buffer and stream that the plot start would give it.
class LineBuffer : public ::testing::Test {
 protected:
  void SetUp() override {
    g = plk::new_record();
    plk::first_defaults(g, plk::FRONT_C);
    g->cbuff = static_cast<char*>(std::calloc(82, 1));
    g->nbmax = 80;
    g->nub = std::tmpfile();
    std::strcpy(g->crout, "plkfin");
  }
  void TearDown() override {
    if (g->nub) std::fclose(g->nub);
    std::free(g->cbuff);
    g->cbuff = nullptr;
    g->nub = nullptr;
    plk::release_record(g);
  }
  std::string written() {
    std::fflush(g->nub);
    std::string out;
    std::rewind(g->nub);
    char buf[1024];
    std::size_t n;
    while ((n = std::fread(buf, 1, sizeof buf, g->nub)) > 0) out.append(buf, n);
    std::fseek(g->nub, 0, SEEK_END);
    return out;
  }
  std::string held() const { return std::string(g->cbuff, static_cast<std::size_t>(g->nbuff)); }
  void sbuf(const std::string& s) { plk::qqsbuf(g, s.data(), static_cast<int>(s.size())); }
  void psbuf(const std::string& s) { plk::qpsbuf(g, s.data(), static_cast<int>(s.size())); }
  G_PLAKOR* g = nullptr;
};

TEST_F(LineBuffer, TextPiecesAreNeverSplit) {
  g->ndev = 201;
  const std::string field = "  1.234567";  // a 10-character GKSPAK field
  std::string line;
  for (int i = 0; i < 8; ++i) line += field;
  for (int i = 0; i < 9; ++i) sbuf(field);
  EXPECT_EQ(written(), line + "\n");
  EXPECT_EQ(held(), field);
  sbuf(std::string(75, 'x'));  // 10 + 75 > 80: a new line
  EXPECT_EQ(held(), std::string(75, 'x'));
  EXPECT_EQ(written().size(), 81u + 11u);
  sbuf("12345");  // exactly 80
  EXPECT_EQ(g->nbuff, 80);
  EXPECT_EQ(written().size(), 92u);
}

TEST_F(LineBuffer, OverlongPieceIsRefused) {
  g->ndev = 401;
  sbuf("PU0,0;");
  plk::test::CaptureStdout out;
  sbuf(std::string(81, 'p'));
  EXPECT_EQ(out.text(), " <<<< Warning 176: Internal overflow in qqsbuf in plkfin!\n");
  EXPECT_EQ(held(), "PU0,0;");
  EXPECT_EQ(written(), "");
  EXPECT_EQ(g->nplerr, 1);
}

TEST_F(LineBuffer, CgmRecordsAreExactlyEightyBytes) {
  g->ndev = 211;
  std::string bytes;
  for (int i = 0; i < 200; ++i) bytes.push_back(static_cast<char>(i));  // newlines and zeros too
  sbuf(bytes.substr(0, 50));
  EXPECT_EQ(written(), "");
  sbuf(bytes.substr(50, 150));  // 200 bytes: two records, 40 held
  EXPECT_EQ(written(), bytes.substr(0, 160));
  EXPECT_EQ(held(), bytes.substr(160));
}

TEST_F(LineBuffer, PostScriptWords) {
  struct Case {
    const char* what;
    std::vector<std::string> calls;  // "-1" ends the line
    std::string file, line;
  };
  const std::string w39 = std::string(38, 'a') + " ", w40 = std::string(39, 'a') + " ";
  const Case cases[] = {
      {"two numbers and an operator", {"1 2 add "}, "", "1 2 add "},
      {"doubled blanks are dropped", {"1  2   add "}, "", "1 2 add "},
      {"leading blanks are dropped", {"   moveto "}, "", "moveto "},
      {"a blank that ends the text stays", {"x", " "}, "", "x "},
      {"a word without its blank", {"stroke"}, "", "stroke"},
      {"end of line", {"showpage ", "-1"}, "showpage \n", ""},
      {"end of an empty line", {"-1"}, "\n", ""},
      {"a full line wraps", {w40 + w40 + "c "}, w40 + w40 + "\n", "c "},
      {"exactly 80 fits", {w39 + w39 + "cd"}, "", w39 + w39 + "cd"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    g->nbuff = 0;
    std::fclose(g->nub);
    g->nub = std::tmpfile();
    for (const std::string& s : c.calls) {
      if (s == "-1")
        plk::qpsbuf(g, nullptr, -1);
      else
        psbuf(s);
    }
    EXPECT_EQ(written(), c.file);
    EXPECT_EQ(held(), c.line);
  }
}

// The words the writers put one after another (integers with their blank, written in place where
// the buffer has room; one-character operators; texts) end up in the file and the line exactly
// as the same text through qpsbuf does, at every position of the line and for line lengths
// shorter than the longest number.
TEST_F(LineBuffer, WritersWordsFollowTheTextRule) {
  std::mt19937_64 random(29);
  const std::int64_t edges[] = {0, -1, 9, 10, -10, 99999, -99999, INT32_MAX, INT32_MIN, INT64_MAX, INT64_MIN};
  for (const int limit : {80, 79, 40, 21, 20, 12, 3}) {
    SCOPED_TRACE(limit);
    std::string text;
    std::fclose(g->nub);
    g->nub = std::tmpfile();
    g->nbmax = limit;
    g->nbuff = 0;
    plk::test::CaptureStdout refused_words;
    {
      plk::LineOut out(g);
      for (int i = 0; i < 1500; ++i) {
        const unsigned kind = random() % 8;
        if (kind < 5) {
          const std::int64_t v = kind == 0 ? edges[random() % std::size(edges)]
                                           : static_cast<std::int64_t>(random() % 200001) - 100000;
          out.integer_word(v);
          text += std::to_string(v) + " ";
        } else if (kind < 7) {
          const char op = "udpf"[random() % 4];
          out.char_word(op);
          text += std::string(1, op) + " ";
        } else {
          out.word("stroke ", 7);
          text += "stroke ";
        }
      }
    }
    const std::string file = written(), line = held();
    const std::string refusals = refused_words.text();
    std::fclose(g->nub);
    g->nub = std::tmpfile();
    g->nbuff = 0;
    plk::test::CaptureStdout refused_text;
    psbuf(text);
    EXPECT_EQ(written(), file);
    EXPECT_EQ(held(), line);
    EXPECT_EQ(refused_text.text(), refusals);  // words longer than a line: notice 176 each
  }
}

TEST_F(LineBuffer, PostScriptWordLongerThanALineIsRefused) {
  psbuf("newpath ");
  plk::test::CaptureStdout out;
  psbuf(std::string(81, 'w') + " 0 ");
  EXPECT_EQ(out.text(), " <<<< Warning 176: Internal overflow in qpsbuf in plkfin!\n");
  EXPECT_EQ(held(), "newpath 0 ");
}

TEST_F(LineBuffer, NothingWithoutBufferOrStream) {
  std::FILE* f = g->nub;
  g->nub = nullptr;
  sbuf("abc");
  psbuf("abc ");
  plk::qpsbuf(g, nullptr, -1);
  EXPECT_EQ(g->nbuff, 0);
  g->nub = f;
  char* b = g->cbuff;
  g->cbuff = nullptr;
  sbuf("abc");
  plk::qpsbuf(g, nullptr, -1);
  EXPECT_EQ(written(), "");
  g->cbuff = b;
}

TEST_F(LineBuffer, DamagedLengthStaysInsideTheBuffer) {
  g->ndev = 201;
  g->nbmax = 100000;
  g->nbuff = 5000;
  sbuf(std::string(80, 'z'));
  EXPECT_EQ(written(), std::string(80, '\0') + "\n");  // the held count is a full line at most
  EXPECT_EQ(held(), std::string(80, 'z'));
}

TEST_F(LineBuffer, WriteErrorIsRemembered) {
  g->ndev = 201;
  std::fclose(g->nub);
  char name[] = "/tmp/plakor-ro-XXXXXX";
  const int fd = mkstemp(name);
  ASSERT_GE(fd, 0);
  close(fd);
  g->nub = std::fopen(name, "rb");  // a stream that cannot be written
  ASSERT_NE(g->nub, nullptr);
  std::setvbuf(g->nub, nullptr, _IONBF, 0);
  EXPECT_EQ(g->nuberr, 0);
  sbuf(std::string(50, 'a'));
  sbuf(std::string(50, 'b'));
  EXPECT_EQ(g->nuberr, 1);
  std::remove(name);
}

}  // namespace
