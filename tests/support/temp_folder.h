#pragma once

// A fresh folder for one test, removed with everything in it when the test ends.

#include <string>

namespace kelvara::testing {

class TempFolder {
public:
    TempFolder();
    ~TempFolder();
    TempFolder(const TempFolder&) = delete;
    TempFolder& operator=(const TempFolder&) = delete;

    const std::string& path() const { return path_; }
    std::string file(std::string_view name) const { return path_ + "/" + std::string(name); }
    // Writes a file inside the folder (creating its sub-folders).
    void write(std::string_view name, std::string_view contents) const;
    std::string read(std::string_view name) const;

private:
    std::string path_;
};

}  // namespace kelvara::testing
