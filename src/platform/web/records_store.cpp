// The player's records (options, catch log, own fishing spots) kept in the browser's database. The
// page restores them into its file system before the game starts, and every write the game makes
// durable is kept in the database before the call returns: a sync, or a whole file replaced, is
// done only once the database has it, so a catch counts as kept only then. The database takes each
// file whole in one transaction, so no replacement is ever left half-made and none needs a
// temporary file. A page that does not keep the records (another tab does) refuses every such write.

#include <emscripten/emscripten.h>
#include <unistd.h>

#include "platform/file.h"

namespace kelvara {

EM_ASYNC_JS(int, page_keep_open_file, (int descriptor), {
    const stream = FS.getStream(descriptor);
    if (!stream) return 0;
    return (await Module.kelvaraPage.keepFile(stream.path, FS.readFile(stream.path))) ? 1 : 0;
});
EM_ASYNC_JS(int, page_replace_file, (const char* path, const char* data, int size), {
    const name = UTF8ToString(path);
    const bytes = HEAPU8.slice(data, data + size);
    if (!(await Module.kelvaraPage.keepFile(name, bytes))) return 0;
    FS.writeFile(name, bytes);
    return 1;
});

bool File::sync() {
    return ::fsync(static_cast<int>(handle_)) == 0 && page_keep_open_file(static_cast<int>(handle_)) == 1;
}

bool replace_file_atomically(const std::string& path, std::string_view data) {
    return page_replace_file(path.c_str(), data.data(), static_cast<int>(data.size())) == 1;
}

void remove_leftover_replacements(const std::string& path) { (void)path; }

}  // namespace kelvara
