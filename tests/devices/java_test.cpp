// The Java applet writer: the source text, class and file names, the split into methods of
// bounded size, and javac as the independent reader.
#include <gtest/gtest.h>

#include <string>

#ifdef PLK_DOUBLE
#include "plakor_d.h"
#else
#include "plakor.h"
#endif
#include "devices/hand_record.hpp"
#include "devices/java_applet.hpp"
#include "support/plot_fixture.hpp"

namespace {

using plk::real;
using plk::test::HandRecord;

// The tests check the source as text and, for two plots, compile it. jvapnt scales plot units to
// window pixels, with 3 for a move and 2 for a draw, while jvabox takes pixels as they are.
class JavaWriter : public plk::test::PlotTest {
 protected:
  // Writes `name` through the entry points (s = 0.25: the default page in a 853 x 603 window
  // is about 742 x 525 pixels); returns the name the file ended up with.
  template <class Draw>
  std::string write(Draw draw, const std::string& name = "plakor.java") {
    HandRecord h(701, name, 0.25);
    // This call comes first: it may rename the file, since a public Java class must stand in a
    // file of its own name. That is why write() returns cfil and not the name it was given.
    plk::jvaini(h.g);
    draw(h.g);
    plk::jvafin(h.g);
    EXPECT_TRUE(h.close());
    return h.g->cfil;
  }
  static int count(const std::string& text, const std::string& what) {
    int n = 0;
    for (std::size_t p = text.find(what); p != std::string::npos; p = text.find(what, p + 1)) ++n;
    return n;
  }
};

TEST(JavaNames, ClassAndFileNames) {
  struct Case {
    const char* path;
    const char* klass;
    const char* file;
  };
  // The class name is the last part of the path up to its first dot, with each byte that cannot
  // stand in an identifier replaced by '_'; the two UTF-8 bytes of one umlaut give two. A leading
  // digit gets a '_' before it, a reserved or clashing name one after it. Dots in folder names
  // stay.
  const Case cases[] = {
      {"plakor.java", "plakor", "plakor.java"},
      {"out.plot.java", "out", "out.java"},
      {"dir.d/my-plot", "my_plot", "dir.d/my_plot.java"},
      {"3d.java", "_3d", "_3d.java"},
      {"class.java", "class_", "class_.java"},
      {"Color.java", "Color_", "Color_.java"},  // would hide java.awt.Color
      {"a/.java", "__", "a/__.java"},  // "_" alone is a reserved word
      {"plakor-1.java", "plakor_1", "plakor_1.java"},
      {"\xc3\xa4rger.java", "__rger", "__rger.java"},
  };
  for (const Case& c : cases) {
    char name[64];
    plk::java_class_name(c.path, name);
    EXPECT_STREQ(name, c.klass) << c.path;
    char path[257];
    plk::qqscpy(path, c.path, 256);
    // The path is rewritten in place and may grow, as when ".java" is added to "dir.d/my-plot".
    plk::java_file_name(path);
    EXPECT_STREQ(path, c.file) << c.path;
  }
  char name[64];
  plk::java_class_name(std::string(80, 'x').c_str(), name);
  // Names are cut to 60 characters, which with the terminating null fits the 64-byte array.
  EXPECT_EQ(std::string(name), std::string(60, 'x'));
}

TEST_F(JavaWriter, SourceOfASmallPlot) {
  // Moves write no statement of their own; a draw writes one drawLine with both ends. A draw
  // without length is kept, so that a single point still shows, and erasing clears the whole 853 x
  // 603 window.
  write([](G_PLAKOR* g) {
    plk::jvaclr(g, 255, 128, 0);
    plk::jvapnt(g, 100, 200, 3);
    plk::jvapnt(g, 102, 200, 2);   // 25.5 rounds to 26
    plk::jvapnt(g, 400, 400, 3);
    plk::jvapnt(g, 400, 400, 2);   // a draw to the pixel of the move
    plk::jvabox(g, 1, 2, 3, 4);
    plk::jvaers(g);
  });
  EXPECT_EQ(read_file("plakor.java"),
            "// PLAKOR Java Metafile\n"
            "// Creator: PLAKOR 11.5\n"
            "// Date   : 05.03.2024, 07:08:09\n"
            "// Size   : 853 603\n"
            "\n"
            "import java.applet.*;\n"
            "import java.awt.*;\n"
            "\n"
            "public class plakor extends Applet {\n"
            "private void draw0(Graphics g) {\n"
            "  g.setColor (new Color (255,128,0));\n"
            "  g.drawLine (25,50,26,50);\n"
            "  g.drawLine (100,100,100,100);\n"
            "  g.fillRect (1,2,3,4);\n"
            "  g.clearRect (0,0,853,603);\n"
            "  }\n"
            "public void paint(Graphics g) {\n"
            "  draw0(g);\n"
            "  }\n"
            "}\n");
}

TEST_F(JavaWriter, PortraitExchangesTheAxes) {
  write([](G_PLAKOR* g) {
    g->ipgmod = 1;  // (y s, (nxres - x) s)
    plk::jvapnt(g, 100, 200, 3);
    plk::jvapnt(g, 300, 400, 2);
  });
  // 200 x 0.25 = 50 is the first coordinate; the second is (2969 - 100) x 0.25 = 717.25, rounded
  // to 717.
  EXPECT_NE(read_file("plakor.java").find("  g.drawLine (50,717,100,667);\n"), std::string::npos);
}

TEST_F(JavaWriter, AVersionedNameMovesToTheNameOfItsClass) {
  // The name that belongs to class plakor_1 is occupied, so the writer has to count on to
  // plakor_1_2 and leave this file alone. The class inside must take the counted name as well, or
  // javac would reject it.
  write_file("plakor_1.java", "taken");
  const std::string name = write([](G_PLAKOR*) {}, "plakor-1.java");
  EXPECT_EQ(name, "plakor_1_2.java");
  EXPECT_FALSE(exists("plakor-1.java"));
  EXPECT_EQ(read_file("plakor_1.java"), "taken");
  EXPECT_NE(read_file(name).find("public class plakor_1_2 extends Applet {"), std::string::npos);
}

TEST_F(JavaWriter, LongPlotsAreSplitIntoMethodsThatJavacAccepts) {
  // 20,000 segments in 40 colours: 20,040 statements in 21 methods of at most 1000.
  write([](G_PLAKOR* g) {
    for (int i = 0; i < 20000; ++i) {
      // A new colour every 500 segments adds 40 statements to the 20,000 lines. 20,040 / 1000
      // rounds up to 21 methods.
      if (i % 500 == 0) plk::jvaclr(g, i % 256, 255 - i % 256, 7);
      plk::jvapnt(g, static_cast<real>(i % 2969), 0, 3);
      plk::jvapnt(g, static_cast<real>((i * 7) % 2969), 2099, 2);
    }
  });
  const std::string text = read_file("plakor.java");
  EXPECT_EQ(count(text, "g.drawLine"), 20000);
  EXPECT_EQ(count(text, "private void draw"), 21);
  // Only calls end in "(g);"; method heads read "(Graphics g) {". So paint calls each drawing
  // method once, without groups in between.
  EXPECT_EQ(count(text, "(g);\n"), 21);
  // Java allows at most 64 KB of bytecode in a method, so one method with all statements would not
  // compile.
  const Run javac = run("javac -nowarn -Xlint:none plakor.java");
  EXPECT_EQ(javac.status, 0) << javac.output << "(Debian package default-jdk-headless)";
  EXPECT_TRUE(exists("plakor.class"));
}

TEST_F(JavaWriter, VeryLongPlotsCallTheirMethodsThroughGroups) {
  // 1,500,001 statements: 1501 drawing methods, called by two group methods.
  write([](G_PLAKOR* g) {
    plk::jvapnt(g, 0, 0, 3);
    // The bound is inclusive: the one draw beyond 1,500,000 opens method 1501. Many of these draws
    // stay within one pixel and still count as statements.
    for (int i = 0; i <= 1500000; ++i) plk::jvapnt(g, static_cast<real>(i % 100), 0, 2);
  });
  const std::string text = read_file("plakor.java");
  EXPECT_EQ(count(text, "private void draw"), 1501);
  EXPECT_EQ(count(text, "private void group1_"), 2);
  const std::size_t paint = text.find("public void paint(Graphics g) {\n");
  ASSERT_NE(paint, std::string::npos);
  // Comparing up to the end of the text shows that paint calls nothing but the groups and is the
  // last method.
  EXPECT_EQ(text.substr(paint), "public void paint(Graphics g) {\n  group1_0(g);\n  group1_1(g);\n  }\n}\n");
  // A group calls at most 1000 methods: the first takes draw0 to draw999, the second draw1000 to
  // draw1500.
  EXPECT_NE(text.find("private void group1_1(Graphics g) {\n  draw1000(g);\n"), std::string::npos);
  EXPECT_NE(text.find("  draw1500(g);\n  }\n"), std::string::npos);
}

TEST_F(JavaWriter, PlotThroughThePublicRoutines) {
  {
    plk::test::CaptureStdout quiet;
    metafl("JAVA");
    setfil("out.plot.java");
    plkini();
    line(100, 100, 2800, 2000);
    setclr(0x010000FF);
    line(2800, 100, 100, 2000);
    erase();
    plkfin();
  }
  // The file has moved to out.java, the name of its class, and nothing may remain under the name
  // given to setfil.
  EXPECT_FALSE(exists("out.plot.java"));
  const std::string text = read_file("out.java");
  EXPECT_NE(text.find("public class out extends Applet {"), std::string::npos) << text;
  // The low byte of 0x010000FF is red, so the value becomes (255,0,0).
  EXPECT_NE(text.find("  g.setColor (new Color (255,0,0));\n"), std::string::npos) << text;
  EXPECT_NE(text.find("  g.clearRect (0,0,853,603);\n"), std::string::npos) << text;
  const Run javac = run("javac -nowarn -Xlint:none out.java");
  EXPECT_EQ(javac.status, 0) << javac.output;
}

}  // namespace
