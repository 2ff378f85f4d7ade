// Moving through the main window as a screen reader does (accNavigate), read
// from this process: every child that the form's object lists, its windows
// and the elements that it draws itself alike, in the form's order and by
// their places on the screen; and each child window's object has the form's
// object for its parent, and the form's children for its siblings.
#include "AccessibleReading.h"
#include "TovarunSession.h"

#include "winsys/ComHandles.h"

#include <oleacc.h>

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace ui {
namespace {

using winsys::TComPtr;

// The form's object and what tells each of its children apart (child 1 first).
struct FormChildren {
    TComPtr<IAccessible> form;
    std::vector<Identity> children;

    explicit FormChildren(HWND window) : form(objectOf(window)) {
        LONG count = 0;
        if (form && SUCCEEDED(form->get_accChildCount(&count)))
            for (LONG id = 1; id <= count; ++id)
                children.push_back(identityOf(*form.Get(), id));
    }
    LONG count() const { return static_cast<LONG>(children.size()); }
    const Identity& child(LONG id) const { return children[static_cast<size_t>(id - 1)]; }
    // The id of the child with this name and role, or 0.
    LONG idOf(const std::string& name, LONG role) const {
        for (LONG id = 1; id <= count(); ++id)
            if (child(id).name == name && child(id).role == role)
                return id;
        return 0;
    }
};

// What `object` answers to accNavigate: the identity it leads to, or
// nothing (S_FALSE and VT_EMPTY).
struct Step {
    HRESULT result;
    Identity reached;
};

Step navigate(IAccessible& object, long direction, LONG start) {
    VARIANT end{};
    const HRESULT result = object.accNavigate(direction, childId(start), &end);
    if (result != S_OK)
        return {result, Identity{"(nothing, type " + std::to_string(end.vt) + ")", 0, {}}};
    return {result, identityOf(object, end)};
}

std::string directionName(long direction) {
    switch (direction) {
    case NAVDIR_NEXT:
        return "next";
    case NAVDIR_PREVIOUS:
        return "previous";
    case NAVDIR_UP:
        return "up";
    case NAVDIR_DOWN:
        return "down";
    case NAVDIR_LEFT:
        return "left";
    case NAVDIR_RIGHT:
        return "right";
    default:
        return std::to_string(direction);
    }
}

// The answer expected from child `start` (or the object) in `direction`:
// child `end` of `children`, or nothing for 0.
void expectStep(const Step& step, const FormChildren& children, long direction, LONG start,
                LONG end) {
    const std::string where = directionName(direction) + " from " + std::to_string(start);
    if (end == 0) {
        EXPECT_EQ(step.result, S_FALSE) << where << " reached " << toString(step.reached);
        return;
    }
    EXPECT_EQ(step.result, S_OK) << where;
    EXPECT_EQ(step.reached, children.child(end)) << where << " reached " << toString(step.reached)
                                                 << ", not " << toString(children.child(end));
}

class FormNavigation : public ::testing::Test {
  protected:
    winsys::TComScope com_;
    TovarunSession session_;
};

TEST_F(FormNavigation, NextAndPreviousVisitEveryChildInTheFormsOrder) {
    const FormChildren children(session_.form());
    ASSERT_TRUE(children.form);
    const LONG count = children.count();
    // The windows and the elements that the form draws itself.
    ASSERT_NE(children.idOf("Choose a file for the parameters", ROLE_SYSTEM_PUSHBUTTON), 0);
    ASSERT_NE(children.idOf("OK", ROLE_SYSTEM_PUSHBUTTON), 0);
    IAccessible& form = *children.form.Get();

    expectStep(navigate(form, NAVDIR_FIRSTCHILD, CHILDID_SELF), children, NAVDIR_FIRSTCHILD,
               CHILDID_SELF, 1);
    expectStep(navigate(form, NAVDIR_LASTCHILD, CHILDID_SELF), children, NAVDIR_LASTCHILD,
               CHILDID_SELF, count);
    for (LONG id = 1; id <= count; ++id) {
        expectStep(navigate(form, NAVDIR_NEXT, id), children, NAVDIR_NEXT, id,
                   id < count ? id + 1 : 0);
        expectStep(navigate(form, NAVDIR_PREVIOUS, id), children, NAVDIR_PREVIOUS, id, id - 1);
    }
    // An element has no children; there is no child past the last.
    const LONG element = children.idOf("Swap target of Parameters", ROLE_SYSTEM_GRAPHIC);
    ASSERT_NE(element, 0);
    expectStep(navigate(form, NAVDIR_FIRSTCHILD, element), children, NAVDIR_FIRSTCHILD, element, 0);
    VARIANT end{};
    EXPECT_EQ(form.accNavigate(NAVDIR_NEXT, childId(count + 1), &end), E_INVALIDARG);
}

// A child as an object of its own, from an answer that names one.
TComPtr<IAccessible> objectIn(VARIANT& answer) {
    TComPtr<IAccessible> object;
    if (answer.vt == VT_DISPATCH && answer.pdispVal)
        answer.pdispVal->QueryInterface(IID_IAccessible, object.Out());
    VariantClear(&answer);
    return object;
}

// The parent that an object names, as an object.
TComPtr<IAccessible> parentOf(IAccessible& object) {
    TComPtr<IDispatch> dispatch;
    TComPtr<IAccessible> parent;
    if (object.get_accParent(reinterpret_cast<IDispatch**>(dispatch.Out())) == S_OK && dispatch)
        dispatch.QueryInterface(IID_IAccessible, parent);
    return parent;
}

// A screen reader that holds one child's object moves to the next and the
// previous from that object itself: it meets every child of the form, the
// elements among them as objects of their own, and each has the form's object
// for its parent, as the form's children do.
TEST_F(FormNavigation, FromObjectToObjectEveryChildIsMetAndHasTheFormForItsParent) {
    const FormChildren children(session_.form());
    ASSERT_TRUE(children.form);
    IAccessible& form = *children.form.Get();
    const Identity formItself = identityOf(form, CHILDID_SELF);
    const auto expectFormIsParentOf = [&](IAccessible& object, const std::string& child) {
        TComPtr<IAccessible> parent = parentOf(object);
        ASSERT_TRUE(parent) << child;
        EXPECT_EQ(identityOf(*parent.Get(), CHILDID_SELF), formItself) << child;
        LONG count = 0;
        EXPECT_EQ(parent->get_accChildCount(&count), S_OK);
        EXPECT_EQ(count, children.count()) << child;
    };

    // Every child window that the form gives.
    int windows = 0;
    for (LONG id = 1; id <= children.count(); ++id) {
        TComPtr<IDispatch> dispatch;
        TComPtr<IAccessible> child;
        if (form.get_accChild(childId(id), reinterpret_cast<IDispatch**>(dispatch.Out())) == S_OK &&
            dispatch.QueryInterface(IID_IAccessible, child)) {
            ++windows;
            expectFormIsParentOf(*child.Get(), toString(children.child(id)));
        }
    }
    EXPECT_GE(windows, 9) << "the buttons, the check boxes and the fields";

    // Onwards from the first child, and back from the last.
    VARIANT first{};
    ASSERT_EQ(form.accNavigate(NAVDIR_FIRSTCHILD, childId(CHILDID_SELF), &first), S_OK);
    TComPtr<IAccessible> object = objectIn(first);
    ASSERT_TRUE(object) << "the first child is a window";
    for (LONG id = 1;; ++id) {
        const std::string where = "next from " + std::to_string(id);
        EXPECT_EQ(identityOf(*object.Get(), CHILDID_SELF), children.child(id)) << where;
        expectFormIsParentOf(*object.Get(), where);
        VARIANT next{};
        const HRESULT result = object->accNavigate(NAVDIR_NEXT, childId(CHILDID_SELF), &next);
        if (id == children.count()) {
            EXPECT_EQ(result, S_FALSE) << where;
            EXPECT_EQ(next.vt, VT_EMPTY) << where;
            break;
        }
        ASSERT_EQ(result, S_OK) << where;
        object = objectIn(next);
        ASSERT_TRUE(object) << where;
    }
    for (LONG id = children.count();; --id) {
        const std::string where = "previous from " + std::to_string(id);
        EXPECT_EQ(identityOf(*object.Get(), CHILDID_SELF), children.child(id)) << where;
        VARIANT previous{};
        const HRESULT result =
            object->accNavigate(NAVDIR_PREVIOUS, childId(CHILDID_SELF), &previous);
        if (id == 1) {
            EXPECT_EQ(result, S_FALSE) << where;
            break;
        }
        ASSERT_EQ(result, S_OK) << where;
        object = objectIn(previous);
        ASSERT_TRUE(object) << where;
    }
}

TEST_F(FormNavigation, UpDownLeftAndRightLeadToTheNearestChildOnThatSide) {
    const FormChildren children(session_.form());
    ASSERT_TRUE(children.form);
    struct Named {
        const char* name;
        LONG role;
    };
    const Named paramsPicker{"Choose a file for the parameters", ROLE_SYSTEM_PUSHBUTTON};
    const Named programPicker{"Choose a program or document", ROLE_SYSTEM_PUSHBUTTON};
    const Named paramsTarget{"Swap target of Parameters", ROLE_SYSTEM_GRAPHIC};
    const Named paramsField{"Parameters", ROLE_SYSTEM_COMBOBOX};
    const Named paramsLabel{"Parameters", ROLE_SYSTEM_STATICTEXT};
    const Named none{"", 0};
    const struct {
        Named from;
        long direction;
        Named to;
    } cases[] = {
        {paramsPicker, NAVDIR_LEFT, paramsTarget},
        {paramsTarget, NAVDIR_LEFT, paramsField},
        {paramsField, NAVDIR_LEFT, paramsLabel},
        {paramsLabel, NAVDIR_RIGHT, paramsField},
        {paramsTarget, NAVDIR_RIGHT, paramsPicker},
        {paramsPicker, NAVDIR_UP, programPicker},
        {paramsPicker, NAVDIR_DOWN, {"Choose a working directory", ROLE_SYSTEM_PUSHBUTTON}},
        {programPicker, NAVDIR_UP, {"Tovarun", ROLE_SYSTEM_TITLEBAR}},
        {paramsPicker, NAVDIR_RIGHT, none},
    };
    for (const auto& c : cases) {
        const LONG from = children.idOf(c.from.name, c.from.role);
        ASSERT_NE(from, 0) << c.from.name;
        const LONG to = c.to.role ? children.idOf(c.to.name, c.to.role) : 0;
        ASSERT_TRUE(to != 0 || c.to.role == 0) << c.to.name;
        SCOPED_TRACE(std::string(c.from.name) + " " + directionName(c.direction));
        expectStep(navigate(*children.form.Get(), c.direction, from), children, c.direction, from,
                   to);
    }
}

} // namespace
} // namespace ui
