#include "support/engine/PlatformTwins.h"

#include <cstdlib>
#include <ctime>
#include <stdexcept>

namespace Engine::Testing {

TemporaryFolder::TemporaryFolder()
{
    std::string pattern = (std::filesystem::temp_directory_path() / "velloran-test-XXXXXX").string();
    if (!::mkdtemp(pattern.data()))
        throw std::runtime_error("cannot make a temporary folder");
    m_path = pattern;
}

TemporaryFolder::~TemporaryFolder()
{
    std::error_code ignored;
    std::filesystem::permissions(m_path, std::filesystem::perms::owner_all, std::filesystem::perm_options::add,
                                 ignored);
    std::filesystem::remove_all(m_path, ignored);
}

ScopedEnvironment::ScopedEnvironment(std::string name, const char* value) : m_name(std::move(name))
{
    if (const char* previous = std::getenv(m_name.c_str())) {
        m_hadValue = true;
        m_previous = previous;
    }
    if (value)
        ::setenv(m_name.c_str(), value, 1);
    else
        ::unsetenv(m_name.c_str());
    ::tzset();
}

ScopedEnvironment::~ScopedEnvironment()
{
    if (m_hadValue)
        ::setenv(m_name.c_str(), m_previous.c_str(), 1);
    else
        ::unsetenv(m_name.c_str());
    ::tzset();
}

} // namespace Engine::Testing
