// The leak check at exit survives a loaded library's thread-local data
// wherever its block falls (see cmake/SanitizerDefaults.cpp).
#include <dlfcn.h>
#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <array>
#include <cstdlib>
#include <string>

namespace {

// Kept for the life of the child, so that the leak check finds them held.
std::array<void*, 128> kept{};

// In a child: makes `before` small blocks, so that the module's TLS block
// lands `before` places further on, then opens the module, touches its TLS and
// exits through the leak check.
[[noreturn]] void Load_Module_After(int before)
{
    for (int i = 0; i < before; ++i)
        kept[static_cast<size_t>(i)] = std::malloc(8);
    void* module = dlopen(TLS_MODULE_PATH, RTLD_NOW);
    if (module == nullptr)
        std::_Exit(3);
    auto use = reinterpret_cast<long (*)()>(dlsym(module, "Use_Module_Tls"));
    if (use == nullptr || use() != 1)
        std::_Exit(4);
    std::exit(0);
}

TEST(SanitizerRuntime, LeakCheckSurvivesEveryPlacementOfALoadedLibrarysTls)
{
    // Blocks of this size are 32 bytes apart in the sanitizer's allocator, so
    // 128 placements in a row meet every 32-byte offset within a page, the one
    // that misled the runtime included.
    for (int before = 0; before < 128; ++before) {
        const pid_t child = fork();
        ASSERT_NE(child, -1);
        if (child == 0)
            Load_Module_After(before);
        int status = 0;
        ASSERT_EQ(waitpid(child, &status, 0), child);
        ASSERT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0)
            << "after " << before << " blocks: "
            << (WIFSIGNALED(status) ? "signal " + std::to_string(WTERMSIG(status))
                                    : "exit " + std::to_string(WEXITSTATUS(status)));
    }
}

}  // namespace
