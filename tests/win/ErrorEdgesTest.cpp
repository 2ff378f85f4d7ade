// An error raised by a handler is shown once in the error box and the loop
// goes on, however the user reached the handler.
#include "LoopDriver.h"
#include "TestForms.h"

#include "classlib/Application.h"

#include <gtest/gtest.h>

#include <memory>

namespace {

using loopdriver::BoxWatcher;
using testforms::TEdgeForm;

// One way to reach the handler that throws. The function sets the focus at once but only posts the
// input, so the handler runs later, when the test pumps the loop.
struct Edge {
    const char* way;
    void (*reach)(TEdgeForm& form);
};

const Edge kEdges[] = {
    {"a mouse click on the button",
     [](TEdgeForm& form) { loopdriver::postClick(form.Throw->Handle()); }},
    {"Enter on the focused button",
     [](TEdgeForm& form) {
         form.Throw->SetFocus();
         loopdriver::postKey(form.Throw->Handle(), VK_RETURN);
     }},
    {"Enter on the check box, which presses the default button",
     [](TEdgeForm& form) {
         form.Check->SetFocus();
         loopdriver::postKey(form.Check->Handle(), VK_RETURN);
     }},
    {"Alt+T", [](TEdgeForm& form) { loopdriver::postAltLetter(form.Handle(), 't'); }},
    {"the plain access letter T where the focus takes no text",
     [](TEdgeForm& form) {
         form.Check->SetFocus();
         loopdriver::postChar(form.Check->Handle(), 't');
     }},
    {"a menu item chosen by its letter, the menu opened by Alt+M",
     [](TEdgeForm& form) {
         // Both messages are queued before the menu exists. The first opens it, and the menu's own
         // loop then takes the 'b' from the thread's queue and chooses "&Boom".
         loopdriver::postAltLetter(form.Handle(), 'm');
         loopdriver::postChar(form.Handle(), 'b');
     }},
    {"a menu item chosen by its letter, the menu opened by the mouse",
     [](TEdgeForm& form) {
         loopdriver::postClick(form.MenuButton->Handle());
         loopdriver::postChar(form.Handle(), 'b');
     }},
};

class ErrorEdges : public ::testing::Test {
  protected:
    void SetUp() override {
        Application->Initialize();
        Application->Title = "Tovarun";
        // Members are destroyed in reverse order, so the form goes before the counts it was given.
        form_ = std::make_unique<TEdgeForm>(nullptr, counts_);
        form_->Show();
        ASSERT_TRUE(loopdriver::pumpUntil([&] { return IsWindowVisible(form_->Handle()) != 0; }));
    }

    // The form still answers: Alt+O presses Count.
    void expectStillWorking() {
        // One form serves every edge in turn, so the count is compared with its value just before:
        // 0 to 1 after the first edge, 1 to 2 after the second.
        const int before = form_->Counted;
        loopdriver::postAltLetter(form_->Handle(), 'o');
        EXPECT_TRUE(loopdriver::pumpUntil([&] { return form_->Counted == before + 1; }, 5000))
            << "the form no longer handles its keys";
        EXPECT_TRUE(IsWindowVisible(form_->Handle()));
        EXPECT_FALSE(Application->Terminated());
    }

    testforms::LifeCounts counts_;
    std::unique_ptr<TEdgeForm> form_;
};

TEST_F(ErrorEdges, EachWayShowsTheBoxOnceAndTheFormGoesOn) {
    for (const Edge& edge : kEdges) {
        SCOPED_TRACE(edge.way);
        // The watcher must run before the input is handled: the box's modal loop holds this thread
        // inside the pump until the watcher's thread presses OK.
        BoxWatcher watcher;
        edge.reach(*form_);
        EXPECT_TRUE(watcher.waitForBoxes(1)) << "no error box";
        // Stopping keeps the loop running for a quiet time, in which a second box would still be
        // recorded, and joins the thread, so the list can then be read without a lock.
        watcher.stop();
        ASSERT_EQ(watcher.boxes().size(), 1u) << "the box must be shown exactly once";
        const ui::MessageBoxContent& box = watcher.boxes()[0];
        EXPECT_EQ(box.text, std::string(testforms::kThrownMessage) + ".");
        EXPECT_EQ(box.caption, "Tovarun");
        EXPECT_EQ(box.icon, ui::BoxIcon::Error) << ui::toString(box.icon);
        EXPECT_EQ(box.buttons, std::vector<std::string>{"OK"});
        expectStillWorking();
    }
}

TEST_F(ErrorEdges, EscapeOnAFormWithoutCancelButtonDoesNothing) {
    BoxWatcher watcher;
    form_->Count->SetFocus();
    loopdriver::postKey(form_->Count->Handle(), VK_ESCAPE);
    // No box is awaited here, so it is the pumping inside stop that delivers the posted Escape.
    watcher.stop();
    EXPECT_TRUE(watcher.boxes().empty());
    EXPECT_EQ(form_->Counted, 0);
    expectStillWorking();
}

} // namespace
