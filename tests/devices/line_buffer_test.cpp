// The output line buffer: 80-character lines for text devices, 80-byte records for CGM, word
// wrapping for PostScript.
#include <gtest/gtest.h>
#include <unistd.h>

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <random>
#include <string>
#include <vector>

#include "core/gate.hpp"
#include "devices/line_buffer.hpp"
#include "devices/line_buffer.hpp"
#include "plot/plot_files.hpp"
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
    plk::release_line_block(g);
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

// The words the writers put one after another (a path point's two integers and operator, built
// aside and copied in when all three fit; one-character operators; texts) end up in the file and the line exactly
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
        if (kind < 5) {  // a path point: two integers and an operator
          std::int64_t v[2];
          for (std::int64_t& w : v)
            w = kind == 0 ? edges[random() % std::size(edges)] : static_cast<std::int64_t>(random() % 200001) - 100000;
          const char op = "ud"[random() % 2];
          out.point_words(v[0], v[1], op);
          text += std::to_string(v[0]) + " " + std::to_string(v[1]) + " " + std::string(1, op) + " ";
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

// With the plot file's line block, whole lines are gathered and reach the stream at
// flush_lines (or when the block is full), in order with what is written straight to the stream
// after it; fields laid straight into the block (FieldRun) make the same lines as LineOut::field,
// from a partly held line on, for every line length.
TEST_F(LineBuffer, LineBlockKeepsTheLinesAndTheirOrder) {
  g->ndev = 201;
  for (const int limit : {80, 79, 40, 25, 10}) {
    SCOPED_TRACE(limit);
    auto field = [](int i) {  // 10 characters, different for each i
      char f[11];
      std::snprintf(f, sizeof f, "%10d", i);
      return std::string(f, 10);
    };
    // More than the block holds: it fills and is written once at least.
    const int kFields = static_cast<int>(plk::kLineBlock / 10) + 30000;
    g->nbmax = limit;
    // Through LineOut::field, straight to the stream.
    std::fclose(g->nub);
    g->nub = std::tmpfile();
    g->nbuff = 0;
    sbuf("abc");
    {
      plk::LineOut out(g);
      for (int i = 0; i < kFields; ++i) {
        const std::string f = field(i);
        out.field(f.data(), 10);
      }
    }
    const std::string file = written(), line = held();
    // Through the block: the same held start, then the fields in runs of varying length.
    std::fclose(g->nub);
    g->nub = std::tmpfile();
    g->nbuff = 0;
    plk::open_line_block(g);
    sbuf("abc");
    for (int i = 0; i < kFields;) {
      plk::FieldRun run(g, 10);
      ASSERT_TRUE(run.ok());
      char* at = run.position();
      char* end = run.line_end();
      for (const int last = std::min(kFields, i + 1 + i % 977); i < last; ++i) {
        const std::string f = field(i);
        std::memcpy(run.next(at, end), f.data(), 10);
      }
      run.finish(at);
    }
    EXPECT_LT(written().size(), file.size());  // lines still held in the block
    plk::flush_lines(g);
    EXPECT_EQ(written(), file);
    EXPECT_EQ(held(), line);
    // A line ended through LineOut stays behind the gathered ones, and what goes straight to
    // the stream after flush_lines comes after both.
    sbuf("xyz");
    plk::LineOut(g).end_line();
    plk::flush_lines(g);
    std::fputs("direct\n", g->nub);
    const std::string ended = line.size() + 3 > static_cast<std::size_t>(limit) ? line + "\n" : line;
    EXPECT_EQ(written(), file + ended + "xyz\ndirect\n");
    plk::release_line_block(g);
  }
}

// A line block whose writes fail reports it in nuberr, as the direct writes do.
TEST_F(LineBuffer, FailedBlockWriteIsReported) {
  g->ndev = 201;
  std::fclose(g->nub);
  g->nub = std::fopen("/dev/full", "wb");
  ASSERT_NE(g->nub, nullptr);
  std::setvbuf(g->nub, nullptr, _IONBF, 0);
  plk::open_line_block(g);
  sbuf("abc");
  plk::LineOut(g).end_line();
  EXPECT_EQ(g->nuberr, 0);  // only gathered so far
  plk::flush_lines(g);
  EXPECT_EQ(g->nuberr, 1);
  plk::release_line_block(g);
  g->nuberr = 0;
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

// A damaged limit or length in the record never reaches past the 82-byte buffer, whichever
// writer takes the line: it counts as a full line at most (here 80 zeros), or as empty.
TEST_F(LineBuffer, DamagedLengthStaysInsideTheBuffer) {
  const std::string piece(10, 'z'), full = std::string(80, '\0');
  struct Case {
    const char* what;
    int ndev, nbmax, nbuff;
    int writer;  // 0 qqsbuf, 1 FieldRun, 2 the end of the plot file
    std::string file, line;
  };
  const Case cases[] = {
      {"text field", 201, 100000, 5000, 0, full + "\n", piece},
      {"text field, limit 0", 201, 0, 5000, 0, full + "\n", piece},
      {"text field, negative length", 201, 80, -7, 0, "", piece},
      {"CGM record", 211, 100000, 5000, 0, full, piece},
      {"CGM record, negative limit", 211, -3, 5000, 0, full, piece},
      {"field run", 201, 100000, 5000, 1, full + "\n", piece},
      {"field run, negative length", 201, -3, -7, 1, "", piece},
      {"end of a text file", 201, 100000, 5000, 2, full + "\n", ""},
      {"end of a CGM file", 211, 100000, 5000, 2, full, ""},
      {"end of a file, negative length", 201, 80, -7, 2, "", ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    std::memset(g->cbuff, 0, 82);
    g->ndev = c.ndev;
    g->nbmax = c.nbmax;
    g->nbuff = c.nbuff;
    std::fclose(g->nub);
    char name[] = "/tmp/plakor-line-XXXXXX";
    const int fd = mkstemp(name);
    ASSERT_GE(fd, 0);
    close(fd);
    g->nub = std::fopen(name, "wb");
    ASSERT_NE(g->nub, nullptr);
    if (c.writer == 0) {
      sbuf(piece);
    } else if (c.writer == 1) {
      plk::open_line_block(g);
      {
        plk::FieldRun run(g, 10);
        ASSERT_TRUE(run.ok());
        char* at = run.position();
        char* end = run.line_end();
        std::memcpy(run.next(at, end), piece.data(), 10);
        run.finish(at);
      }
      plk::flush_lines(g);
      plk::release_line_block(g);
    } else {
      plk::close_plot_file(g);
      EXPECT_EQ(g->nbuff, 0);
    }
    if (g->nub) std::fclose(g->nub);
    g->nub = nullptr;
    std::FILE* f = std::fopen(name, "rb");
    ASSERT_NE(f, nullptr);
    std::string file;
    char buf[256];
    for (std::size_t n; (n = std::fread(buf, 1, sizeof buf, f)) > 0;) file.append(buf, n);
    std::fclose(f);
    std::remove(name);
    EXPECT_EQ(file, c.file);
    if (c.writer != 2) {
      EXPECT_EQ(held(), c.line);
    }
    g->nub = std::tmpfile();
  }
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
