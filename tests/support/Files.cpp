#include "support/Files.h"

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>

namespace qv::test {
namespace {

constexpr const char* variable = "QV_TEST_SCRATCH";

} // namespace

ScratchDirectory::ScratchDirectory() : owner(!std::getenv(variable))
{
    if (!owner)
        return;
    std::string path = std::filesystem::temp_directory_path() / "quorvane-test-XXXXXX";
    if (!mkdtemp(path.data()))
        throw std::runtime_error("cannot create " + path);
    setenv(variable, path.c_str(), 1);
}

ScratchDirectory::~ScratchDirectory()
{
    std::error_code ignored;
    if (owner)
        std::filesystem::remove_all(scratchPath(""), ignored);
}

std::string scratchPath(std::string_view name)
{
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
