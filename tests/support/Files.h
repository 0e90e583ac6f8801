#pragma once

#include <string>
#include <string_view>

namespace qv::test {

/// The test process's own directory, removed when it ends. Each test gets a fresh folder in it, which the scratch
/// paths point into while the test runs and which is removed after it, so that no test sees what an earlier one left.
/// Children of death tests share their parent's folder.
class ScratchDirectory {
public:
    ScratchDirectory();
    ScratchDirectory(const ScratchDirectory&) = delete;
    ~ScratchDirectory();

    /// On the main thread, between tests.
    void beginTest();
    void endTest();

private:
    bool owner;
    std::string root;
    std::string folder;
};

/// The full path for a name in the scratch directory.
std::string scratchPath(std::string_view name);

/// Writes a file in the scratch directory, making its folders, and answers its full path.
std::string writeFile(std::string_view name, std::string_view content);

/// Empty for a file that is not there.
std::string readFile(const std::string& path);

} // namespace qv::test
