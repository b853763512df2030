// The shared library as a caller loads it: one exported entry, C linkage.
#include <dlfcn.h>

#include <gtest/gtest.h>

#include "lite/velxlite.h"
#include "tests/lite/lite_call.h"
#include "tests/support/run_folder.h"

namespace {

using Entry = decltype(&velxlite);

TEST(LiteLibrary, ExportsTheEntryAloneAndForecasts) {
    const std::string path = std::string(VX_APP_DIR) + "/libvelxlite.so";
    // RTLD_NOW makes an unresolved symbol fail here and not at the first call; RTLD_LOCAL keeps
    // the library's symbols out of the global scope.
    void* lib = dlopen(path.c_str(), RTLD_NOW | RTLD_LOCAL);
    ASSERT_NE(lib, nullptr) << "build the velxlite target first: " << dlerror();
    auto entry = reinterpret_cast<Entry>(dlsym(lib, "velxlite"));
    ASSERT_NE(entry, nullptr);
    // Nothing of the implementation is visible.
    EXPECT_EQ(dlsym(lib, "_ZN6vxlite8VELXLITEERKNS_9EntryArgsE"), nullptr);
    // The mangled name spells out the parameter types of parseLines, so it has to follow a change
    // of that signature for the check to keep its meaning.
    EXPECT_EQ(dlsym(lib, "_ZN8tamberly10lightmodel10parseLinesERKSt6vectorINSt7__cxx1112basic_stringIcSt11char_traitsIcESaIcEEESaIS7_EERNS0_5ModelERS7_"), nullptr);

    vxtest::RunFolder run;
    litetest::LiteCall c;
    c.setModel(litetest::workedExample());
    entry(c.mode, c.path.data(), c.modelp.data(), c.model.data(), c.hist.data(), c.fut.data(), c.fore.data(), &c.status);
    EXPECT_EQ(c.status, VELXLITE_OK);
    EXPECT_EQ(c.fore[0], 9.0);
    EXPECT_EQ(c.fore[1], 16.5);
    // Comes last because entry points into the library.
    dlclose(lib);
}

}  // namespace
