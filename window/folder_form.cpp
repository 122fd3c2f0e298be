#include "window/folder_form.h"

namespace
{

// "C:" and no more: a drive's name, without a folder after it. A share's
// root name begins with two separators and is no drive.
bool isBareDrive(const std::filesystem::path& path)
{
    const std::filesystem::path::string_type name = path.root_name().native();
    return !name.empty() && name.back() == ':' && !path.has_root_directory() &&
           !path.has_relative_path();
}

} // namespace

std::filesystem::path keptFolderForm(std::filesystem::path path)
{
    while (!path.has_filename() && path.has_relative_path())
        path = path.parent_path();
    std::filesystem::path driveRoot = path.root_name();
    if (!path.has_relative_path() && isBareDrive(driveRoot))
        return driveRoot;
    return path;
}

std::filesystem::path folderNamedBy(const std::filesystem::path& kept)
{
    if (!isBareDrive(kept))
        return kept;
    std::filesystem::path root = kept;
    root += std::filesystem::path::string_type(1, std::filesystem::path::preferred_separator);
    return root;
}
