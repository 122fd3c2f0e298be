#pragma once

#include <string>

namespace core_test
{

// The refusal of a folder path that is not absolute names what a full path
// begins with on this system (Czech, the first start's language).
#ifdef _WIN32
inline const std::string kNotAbsolute =
    "Cesta není úplná: zadejte ji od jednotky, například \"C:\\\", "
    "nebo jako \"\\\\server\\sdílená složka\".";
#else
inline const std::string kNotAbsolute =
    "Cesta není úplná: zadejte ji od kořenového adresáře \"/\".";
#endif

} // namespace core_test
