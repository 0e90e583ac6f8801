/*
 * Gives a test process a scratch tree and publishes the current folder in an environment variable,
 * which scratchPath reads on every call. The process that finds the variable unset makes the tree
 * and removes it. One that inherits it, such as a death test's child, uses the folder as it is and
 * removes nothing.
 */
#include "support/Files.h"

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <utility>

namespace qv::test {
namespace {

constexpr const char* variable = "QV_TEST_SCRATCH";

std::string makeDirectory(std::string pattern)
{
    // mkdtemp writes the chosen name over the X's in place, hence the parameter by value.
    if (!mkdtemp(pattern.data()))
        throw std::runtime_error("cannot create " + pattern);
    return pattern;
}

} // namespace

ScratchDirectory::ScratchDirectory() : owner(!std::getenv(variable))
{
    if (!owner)
        return;
    root = makeDirectory(std::filesystem::temp_directory_path() / "quorvane-test-XXXXXX");
    setenv(variable, root.c_str(), 1);
}

ScratchDirectory::~ScratchDirectory()
{
    std::error_code ignored;
    if (owner)
        std::filesystem::remove_all(root, ignored);
}

void ScratchDirectory::beginTest()
{
    if (!owner)
        return;
    folder = makeDirectory(root + "/test-XXXXXX");
    setenv(variable, folder.c_str(), 1);
}

void ScratchDirectory::endTest()
{
    if (!owner || folder.empty())
        return;
    setenv(variable, root.c_str(), 1);
    std::error_code ignored;
    // The exchange empties `folder`, so a second call returns early.
    std::filesystem::remove_all(std::exchange(folder, {}), ignored);
}

std::string scratchPath(std::string_view name)
{
    // A ScratchDirectory must exist here or in a parent process, or the variable is unset.
    return std::filesystem::path(std::getenv(variable)) / name;
}

std::string writeFile(std::string_view name, std::string_view content)
{
    const std::filesystem::path path = scratchPath(name);
    std::filesystem::create_directories(path.parent_path());
    std::ofstream(path, std::ios::binary) << content;
    return path;
}

std::string readFile(const std::string& path)
{
    std::ostringstream content;
    content << std::ifstream(path, std::ios::binary).rdbuf();
    return content.str();
}

} // namespace qv::test
