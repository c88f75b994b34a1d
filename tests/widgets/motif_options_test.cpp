// The widget options without a dialog: each call sets its byte of the record (or prints its
// line and changes nothing). Options need the widget layer, so the builds without X leave this out.
#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "generated/bodies.hpp"
#include "support/capture.hpp"
#include "widgets/widget_layer.hpp"

#ifdef PLK_DOUBLE
#include "plakor_d.h"
#else
#include "plakor.h"
#endif

namespace {

// Asks the global block for the record on each call and keeps no pointer, so a reset between two
// uses leaves nothing stale here. The cast is unchecked and callers dereference the result at
// once, so a widget routine must have run first.
plk::WidgetLayer* layer() { return static_cast<plk::WidgetLayer*>(plk::qqgglb()->pwidly); }

// The rows form one running sequence, not independent cases: a refused call expects what an
// earlier row left. "POS" expects 1 because "posi" has just set centreOption to 1, so reordering
// or removing rows can break later ones. Some readers pack two fields into one number: NOFR
// expects 0 * 10 + 1, which shows that pbarFrame, set to 1 by the row before, is cleared while
// pbarBack is 1.
TEST(WidgetOptions, EachOptionSetsItsFieldOrPrintsItsLine) {
  struct Case {
    const char* what;
    std::function<void()> call;
    std::function<int(const plk::WidgetLayer&)> field;
    int value;  // the field after the call (a refused call leaves the one before)
    const char* line;
  } cases[] = {
      {"POSI in lower case", [] { swgopt("cent", "posi"); }, [](auto& w) { return w.centreOption; }, 1, ""},
      {"option of three letters", [] { swgopt("CENT", "POS"); }, [](auto& w) { return w.centreOption; }, 1,
       ">>>> Not allowed parameter POS! (swgopt)\n"},
      {"list kind from LISTBOX", [] { swgtyp("SCRO", "LISTBOX"); }, [](auto& w) { return w.listType; }, 1, ""},
      {"class of two letters", [] { swgtyp("SCRO", "LI"); }, [](auto& w) { return w.listType; }, 1,
       ">>>> Not allowed parameter LI! (swgtyp)\n"},
      {"NORE for MAIN", [] { swgtyp("NORE", "MAIN"); }, [](auto& w) { return w.mainFixed * 10 + w.mainScroll; }, 10, ""},
      {"SCRO for MAIN", [] { swgtyp("SCRO", "MAIN"); }, [](auto& w) { return w.mainFixed * 10 + w.mainScroll; }, 11, ""},
      {"FRAM for PBAR", [] { swgopt("FRAM", "PBAR"); }, [](auto& w) { return w.pbarFrame; }, 1, ""},
      {"NOFR for PBAR", [] { swgopt("NOFR", "PBAR"); }, [](auto& w) { return w.pbarFrame * 10 + w.pbarBack; }, 1, ""},
      {"FRAM for FRAM", [] { swgopt("FRAM", "FRAM"); }, [](auto& w) { return w.frameOption; }, 1,
       ">>>> Not allowed parameter FRAM! (swgopt)\n"},
      {"BOTH for BORD", [] { swgopt("BOTH", "BORD"); }, [](auto& w) { return w.tableBorder; }, 1, ""},
      {"BOTH for HEAD", [] { swgopt("BOTH", "HEAD"); }, [](auto& w) { return w.tableHeader; }, 3, ""},
      {"USER for MASK", [] { swgopt("USER", "MASK"); }, [](auto&) { return 0; }, 0, ""},
      {"a wrong MASK", [] { swgopt("MINE", "MASK"); }, [](auto&) { return 0; }, 0,
       ">>>> Not allowed parameter MINE! (swgopt)\n"},
      {"OCTA for VERI", [] { swgopt("OCTA", "VERI"); }, [](auto& w) { return w.verifyMode; }, 13, ""},
      {"GREE for CODI", [] { swgopt("GREE", "CODI"); }, [](auto& w) { return w.coding; }, 3, ""},
      {"OK for CLOS", [] { swgopt("OK", "CLOS"); }, [](auto& w) { return w.closeMode; }, 1, ""},
      {"-5 for LIST", [] { swgiop(-5, "LIST"); }, [](auto& w) { return w.listRows; }, -5, ""},
      {"6 for VMAR", [] { swgiop(6, "VMAR"); }, [](auto& w) { return w.vMargin; }, 6, ""},
      {"# for SEP", [] { swgmix("#", "SEP"); }, [](auto& w) { return w.itemSeparator; }, '#', ""},
      {"CENTER for LABEL", [] { swgjus("CENTER", "LABEL"); }, [](auto& w) { return w.labelJust; }, 1, ""},
      {"a wrong justification", [] { swgjus("MIDDLE", "NONE"); }, [](auto& w) { return w.labelJust; }, 1,
       ">>>> Not allowed parameter MIDDLE! (swgjus)\n"},
      {"NOOK", [] { swgpop("NOOK"); }, [](auto& w) { return w.menuOk * 10 + w.menuQuit; }, 1, ""},
      {"HELP", [] { swgpop("HELP"); }, [](auto& w) { return w.menuHelp; }, 1, ""},
      {"PASS for TEXT", [] { swgtyp("PASS", "TEXT"); }, [](auto& w) { return w.textType; }, 2, ""},
      {"VERT for SEP", [] { swgtyp("VERT", "SEP"); }, [](auto& w) { return w.sepType; }, 1, ""},
      {"DDAS for SEPA", [] { swgopt("DDAS", "SEPA"); }, [](auto& w) { return w.sepStyle; }, 4, ""},
      {"a title", [] { swgtit("Title"); }, [](auto& w) { return w.mainTitle[0] * 10 + w.titleSet; }, 'T' * 10 + 1, ""},
      {"XWIN", [] { swgmod("XWIN"); }, [](auto&) { return plk::qqgglb()->iwgmod; }, 1, ""},
  };
  // Starts from the default options, on which some rows rely: the refused FRAM for FRAM expects
  // frameOption 1, though no earlier row sets it.
  delglb();
  {
    // Swallows whatever the first call prints. The inner block ends this capture before the loop
    // opens its own, so none of it reaches the first row's text.
    plk::test::CaptureStdout quiet;
    swgwth(20);  // the first widget routine makes the record
  }
  // Each row has its own capture, so a line printed by one call cannot count for another. The
  // field is read after the call. For the two MASK rows the reader is a constant 0, so only the
  // printed line tests them.
  for (const Case& c : cases) {
    plk::test::CaptureStdout out;
    c.call();
    const std::string text = out.text();
    EXPECT_EQ(text, c.line) << c.what;
    EXPECT_EQ(c.field(*layer()), c.value) << c.what;
  }
  // The help text takes the separator of its time: "#" now breaks the line, the bar does not.
  swghlp("one#two|three");
  // The separator is still the "#" set by the SEP row above. helpText holds 16-bit units, and the
  // string built from it ends at the first zero unit.
  const plk::WidgetLayer& w = *layer();
  const std::u16string help(reinterpret_cast<const char16_t*>(w.helpText));
  EXPECT_EQ(help, u"one\ntwo|three");
  EXPECT_EQ(plk::qqgglb()->nwgmix, '#');
  // Drops the options changed above, such as the separator and the coding, so that they don't
  // carry over into a later test in the same process. Don't use w after this call.
  delglb();
}

}  // namespace
