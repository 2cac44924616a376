// SPDX-FileCopyrightText: 2026 Tolvane developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <QApplication>

#include <memory>

class TExportOptionForm;
class TForm1;

// The application object: owns the two forms that live for the whole run and reports every exception
// that leaves an event handler. Its name is the program's title, ApplicationTitle.
class TApplication : public QApplication
{
public:
    TApplication(int& argc, char** argv);
    ~TApplication() override;

    // Creates the forms, shows the main window and runs the loop until it closes. A failure while the
    // forms are created shows one error box and ends the run. Always returns 0.
    int Run();

    bool notify(QObject* receiver, QEvent* event) override;

protected:
    // Start-up creates the main window first, then the hidden export options dialog.
    virtual void CreateForms();

    // The application owns the form; `windowOwner` is the window it belongs to on screen, if any.
    template <typename Form>
    void CreateForm(std::unique_ptr<Form>& owner, Form*& global, QWidget* windowOwner = nullptr)
    {
        owner = std::make_unique<Form>(windowOwner);
        global = owner.get();
    }

private:
    void DestroyForms();

    std::unique_ptr<TForm1> form1_;
    std::unique_ptr<TExportOptionForm> exportOptionForm_;
};
