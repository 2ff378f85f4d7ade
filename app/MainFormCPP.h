#pragma once
// The main window: three fields, the launch-mode check boxes, OK, Cancel and Menu.
#include "classlib/Buttons.h"
#include "classlib/Dialogs.h"
#include "classlib/ExtCtrls.h"
#include "classlib/Forms.h"
#include "classlib/ImgList.h"
#include "classlib/Menus.h"
#include "classlib/StdCtrls.h"

class TMainForm : public TForm {
  public:
    explicit TMainForm(TComponent* Owner);

    TShape* Shape1;
    TLabel* Label1;
    TPaintBox* TargetFileName;
    TSpeedButton* sbFileName;
    TSpeedButton* sbParams;
    TPaintBox* TargetParams;
    TLabel* Label2;
    TLabel* Label3;
    TPaintBox* TargetWorkingDir;
    TSpeedButton* SpeedButton3;
    TLabel* Label4;
    TButton* Button2;
    TButton* Button1;
    TButton* btnMenu;
    TComboBox* cbProgram;
    TComboBox* cbParameters;
    TComboBox* cbWorkingDir;
    TCheckBox* chVerify;
    TCheckBox* chWait;
    TCheckBox* chConsoleApp;
    TOpenDialog* OpenDialog;
    TPopupMenu* Popup;
    TImageList* MenuImage;
    TMenuItem* About1;
    TMenuItem* N1;
    TMenuItem* ClearHistory1;
    TMenuItem* CreateShortcut1;
    TMenuItem* Desktop1;
    TMenuItem* SendTo1;
    TMenuItem* ContextMenu1;
    TMenuItem* ContextMenuEnabled;

    void FormCreate(TObject* Sender);
    void FormDestroy(TObject* Sender);
    void Button1Click(TObject* Sender);
    void Button2Click(TObject* Sender);
    void btnMenuClick(TObject* Sender);
    void sbFileNameClick(TObject* Sender);
    void SpeedButton3Click(TObject* Sender);
    void chConsoleAppClick(TObject* Sender);
    void Label4MouseDown(TObject* Sender, TMouseButton Button, TShiftState Shift, int X, int Y);
    void cbWorkingDirDragOver(TObject* Sender, TObject* Source, int X, int Y, TDragState State,
                              bool& Accept);
    void TargetDraw(TObject* Sender);
    void TargetWorkingDirEndDrag(TObject* Sender, TObject* Target, int X, int Y);
    void About1Click(TObject* Sender);
    void ClearHistory1Click(TObject* Sender);
    void Desktop1Click(TObject* Sender);
    void SendTo1Click(TObject* Sender);
    void ContextMenu1Click(TObject* Sender);
    void ContextMenuEnabledClick(TObject* Sender);

    // The folder that the user picks in the shell's folder dialog, or "".
    AnsiString BrowseForDirectory(HWND Owner);
    bool ValidateInput(const AnsiString& FileName, const AnsiString& WorkingDir);
    bool RunProgram(const AnsiString& FileName, const AnsiString& Params,
                    const AnsiString& WorkingDir);
    bool RunAndWait(const AnsiString& FileName, const AnsiString& Params,
                    const AnsiString& WorkingDir);
    bool RunAsConsole(const AnsiString& FileName, const AnsiString& Params);
    // Writes the batch text to a new batch file; its full path, or "" when none was made.
    AnsiString CreateBatchFile(const AnsiString& BatchText);

  private:
    void FindComponents();
    // The box that tells that a launch started nothing.
    void ShowLaunchError();
    void BindAllHandlers();
};

// True when the path names an existing directory.
bool IsExistingDirectory(const AnsiString& Path);

extern TMainForm* MainForm;
