// A program with the entry sequence of the real one whose main form raises an
// error in its OnDestroy: the box must stay until it is answered, and the
// process must then end with exit code 0.
#include "TestForms.h"

#include "classlib/Application.h"

namespace {

class TEndForm : public testforms::TEdgeForm {
  public:
    explicit TEndForm(TComponent* owner) : TEdgeForm(owner, FCounts) {
        OnDestroy = [](TObject*) { throw Exception("Unable to save XML data to file."); };
    }

  private:
    testforms::LifeCounts FCounts;
};

TEndForm* EndForm = nullptr;

} // namespace

int WINAPI WinMain(HINSTANCE, HINSTANCE, LPSTR, int) {
    try {
        Application->Initialize();
        Application->Title = "Tovarun";
        Application->CreateForm(EndForm);
        Application->Run();
        Application->DestroyForms();
    } catch (const Exception& error) {
        Application->ShowException(error);
    } catch (...) {
        Application->ShowException(Exception(""));
    }
    return 0;
}
