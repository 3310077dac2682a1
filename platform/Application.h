#pragma once
// The application object: creates the windows in order, makes the first one
// the main window, runs the message loop until the main window is closed and
// destroys the windows again in reverse order.
#include <QString>
#include <QWidget>
#include <functional>
#include <vector>

namespace plat {

class TApplication {
public:
    TApplication();
    ~TApplication();
    TApplication(const TApplication&) = delete;
    TApplication& operator=(const TApplication&) = delete;

    // Creates a window of class T into the program-wide reference `ref`.
    template <class T>
    void CreateForm(T*& ref)
    {
        ref = new T();
        Register(ref, [&ref] { ref = nullptr; });
    }

    QWidget* MainForm() const { return forms_.empty() ? nullptr : forms_.front().window; }
    // Shows the main window and runs the message loop until it is closed.
    int Run();
    // Destroys the windows in reverse order of creation.
    void DestroyForms();

    // Folder of the program file, without a trailing separator.
    static QString ExeDir();

private:
    struct Form {
        QWidget* window;
        std::function<void()> clearRef;
    };
    void Register(QWidget* w, std::function<void()> clearRef);
    std::vector<Form> forms_;
};

}  // namespace plat
