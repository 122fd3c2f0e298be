/*
 * Shows the system's folder picker and turns the choice into a path. The COM objects sit in
 * holders that release them on every early return. The calling thread must have initialised COM
 * beforehand, or creating the dialog fails. A failure and a cancelled dialog both give an empty
 * result.
 */
#include "window/win32/folder_dialog.h"

#include "platform/windows/wide_text.h"

#include <shobjidl.h>

namespace
{

// Releases a COM interface when it goes.
template <typename Interface> class Com
{
public:
    Com() = default;
    ~Com()
    {
        if (m_pointer)
            m_pointer->Release();
    }
    Com(const Com&) = delete;
    Com& operator=(const Com&) = delete;
    // For calls that hand out an interface. Use it only on an empty holder: a pointer already held
    // would be overwritten without its Release.
    Interface** out() { return &m_pointer; }
    Interface* operator->() const { return m_pointer; }
    explicit operator bool() const { return m_pointer != nullptr; }

private:
    Interface* m_pointer = nullptr;
};

} // namespace

std::optional<std::filesystem::path> askForFolder(HWND owner, const std::string& title,
                                                  const std::filesystem::path& start)
{
    Com<IFileOpenDialog> dialog;
    if (FAILED(CoCreateInstance(CLSID_FileOpenDialog, nullptr, CLSCTX_INPROC_SERVER,
                                IID_IFileOpenDialog, reinterpret_cast<void**>(dialog.out()))))
        return std::nullopt;
    FILEOPENDIALOGOPTIONS options = 0;
    dialog->GetOptions(&options);
    // The flags are added to the dialog's own defaults. FOS_FORCEFILESYSTEM limits the choice to
    // items with a file system path, which SIGDN_FILESYSPATH needs below, and FOS_NOCHANGEDIR
    // keeps the process's current directory as it was.
    dialog->SetOptions(options | FOS_PICKFOLDERS | FOS_FORCEFILESYSTEM | FOS_NOCHANGEDIR |
                       FOS_PATHMUSTEXIST);
    if (!title.empty())
        dialog->SetTitle(platform::wideOf(title).c_str());
    Com<IShellItem> startItem;
    // A start folder that cannot be resolved is no error: the dialog then opens where the system
    // chooses.
    if (!start.empty() &&
        SUCCEEDED(SHCreateItemFromParsingName(start.c_str(), nullptr, IID_IShellItem,
                                              reinterpret_cast<void**>(startItem.out()))))
        dialog->SetFolder(startItem.operator->());
    if (FAILED(dialog->Show(owner)))
        return std::nullopt; // cancelled, or the dialog could not be shown
    Com<IShellItem> chosen;
    if (FAILED(dialog->GetResult(chosen.out())))
        return std::nullopt;
    PWSTR path = nullptr;
    if (FAILED(chosen->GetDisplayName(SIGDN_FILESYSPATH, &path)))
        return std::nullopt;
    // The path is copied before the shell's string, which is ours to free, is let go.
    std::filesystem::path folder(path);
    CoTaskMemFree(path);
    return folder;
}
