/*
 * Walks a chain of symbolic links hop by hop, taking a relative target from the link's own folder:
 * a link /data/a to "b" leads to /data/b.
 */
#include "engine/files/followed_link.hpp"

#include <system_error>

namespace rf {
namespace fs = std::filesystem;

fs::path followLinks(const fs::path& path) {
    constexpr int kMostLinks = 40;  // the kernel's own limit
    fs::path at = path;
    for (int i = 0; i < kMostLinks; ++i) {
        std::error_code ec;
        if (!fs::is_symlink(fs::symlink_status(at, ec))) return at;
        const fs::path target = fs::read_symlink(at, ec);
        if (ec) return path;
        at = target.is_absolute() ? target : at.parent_path() / target;
    }
    return path;
}

}  // namespace rf
