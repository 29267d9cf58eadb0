/*
 * Checks where the data, cache and resource folders are looked for, and which resource paths are
 * accepted. The environment variables are replaced for a scope and point into temporary folders,
 * so the user's own home is left alone.
 */
#include "engine/platform/Folders.h"
#include "support/engine/PlatformTwins.h"

#include <gtest/gtest.h>

using namespace Engine;
using Engine::Testing::ScopedEnvironment;
using Engine::Testing::TemporaryFolder;

TEST(Folders, FollowTheXdgVariables)
{
    TemporaryFolder home;
    const ScopedEnvironment homeVariable("HOME", home.Path().c_str());
    {
        // A null value leaves the variable unset, so the default below HOME applies; a relative
        // path counts as unset too.
        const ScopedEnvironment data("XDG_DATA_HOME", nullptr);
        const ScopedEnvironment cache("XDG_CACHE_HOME", "relative/is/ignored");
        const Folders folders = Folders::FromEnvironment();
        EXPECT_EQ(folders.data, home / ".local/share/velloran");
        EXPECT_EQ(folders.cache, home / ".cache/velloran");
        // FromEnvironment only works out the paths. Calling Data() or Cache() creates the folder,
        // so this check has to come before those calls.
        EXPECT_FALSE(std::filesystem::exists(folders.data));
        EXPECT_EQ(folders.Data(), home / ".local/share/velloran");
        EXPECT_TRUE(std::filesystem::is_directory(folders.data));
        EXPECT_TRUE(std::filesystem::is_directory(folders.Cache()));
    }
    const std::string xdg = (home / "xdg").string();
    const ScopedEnvironment data("XDG_DATA_HOME", xdg.c_str());
    const ScopedEnvironment cache("XDG_CACHE_HOME", xdg.c_str());
    EXPECT_EQ(Folders::FromEnvironment().data, home / "xdg/velloran");
    EXPECT_EQ(Folders::FromEnvironment().cache, home / "xdg/velloran");
    // A folder passed in wins over XDG_DATA_HOME and is used as it is, with no subfolder added.
    EXPECT_EQ(Folders::FromEnvironment(home / "mine").data, home / "mine");
}

TEST(Folders, FindTheResourcesBesideTheExecutable)
{
    TemporaryFolder root;
    std::filesystem::create_directories(root / "bin");
    std::filesystem::create_directories(root / "share/velloran");
    EXPECT_EQ(Folders::FindResources(root / "bin"), root / "share/velloran");
    // With both places present, the share folder inside the executable's folder is preferred to
    // the one beside it.
    std::filesystem::create_directories(root / "bin/share/velloran");
    EXPECT_EQ(Folders::FindResources(root / "bin"), root / "bin/share/velloran");

    // The tests run in the build tree, whose resources are at build/share/velloran.
    EXPECT_EQ(Folders::Current().Resources(), Folders::ExecutableFolder() / "share/velloran");
}

TEST(Folders, AResourcePathStaysInsideItsFolder)
{
    Folders folders;
    folders.resources = "/opt/game/share/velloran";
    EXPECT_EQ(folders.Resource("UI/pause.xml"), std::filesystem::path("/opt/game/share/velloran/UI/pause.xml"));
    // A step up is allowed as long as the path stays inside, and it is resolved in the result.
    // "UI/../../secret" climbs one level more than it went down and is refused, as is an absolute
    // path.
    EXPECT_EQ(folders.Resource("UI/../text/en.json"), std::filesystem::path("/opt/game/share/velloran/text/en.json"));
    for (const char* outside : {"", "/etc/passwd", "../secret", "UI/../../secret", "..", "a/../../b"})
        EXPECT_FALSE(folders.Resource(outside)) << outside;
}
