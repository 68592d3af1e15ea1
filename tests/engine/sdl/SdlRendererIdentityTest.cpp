/*
 * Covers how a renderer's identity is judged, described and passed on as text. The verdict
 * combines SDL's software flag with the driver and OpenGL names, the description is for people,
 * and the serialized form has to survive a round trip exactly while damaged text is refused.
 */
#include "engine/sdl/SdlRendererIdentity.h"

#include <gtest/gtest.h>

namespace Engine {
namespace {

TEST(SdlRendererIdentityTest, TellsRasterisersOnTheCpuFromGpus)
{
    // The fields are driver, SDL's software flag, GL renderer and GL vendor. Names match in either
    // case, as llvmpipe and LLVMPIPE show. Neither "LLVM" in the AMD renderer nor "Mesa" in the
    // Intel one may be enough for a software verdict, since real GPUs report them too.
    const struct {
        SdlRendererIdentity identity;
        bool software;
    } cases[] = {
        {{"opengl", false, "llvmpipe (LLVM 15.0.6, 256 bits)", "Mesa/X.org"}, true},
        {{"opengles2", false, "LLVMPIPE (LLVM 11.0.1, 128 bits)", "Mesa/X.org"}, true},
        {{"opengl", false, "softpipe", "VMware, Inc."}, true},
        {{"opengl", false, "Software Rasterizer", "Mesa Project"}, true},
        {{"opengles2", false, "Google SwiftShader", "Google Inc."}, true},
        {{"opengl", false, "GDI Generic", "Microsoft Corporation"}, true},
        {{"software", true, "", ""}, true},
        {{"opengl", true, "", ""}, true}, // SDL's own word
        {{"opengl", false, "AMD Radeon RX 6600 (navi23, LLVM 15.0.6, DRM 3.49, 6.1.0-18-amd64)", "AMD"}, false},
        {{"opengl", false, "Mesa Intel(R) UHD Graphics 620 (KBL GT2)", "Intel"}, false},
        {{"opengles2", false, "Mali-G78", "ARM"}, false},
        {{"opengl", false, "virgl (Gallium)", "Mesa/X.org"}, false}, // the host's GPU, through the guest
        {{"direct3d11", false, "", ""}, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.identity.Describe());
        EXPECT_EQ(c.identity.IsSoftwareRasteriser(), c.software);
    }
}

TEST(SdlRendererIdentityTest, DescribesItselfOnOneLine)
{
    EXPECT_EQ((SdlRendererIdentity{"opengl", false, "llvmpipe (LLVM 15.0.6, 256 bits)", "Mesa/X.org"}.Describe()),
              "opengl: llvmpipe (LLVM 15.0.6, 256 bits), Mesa/X.org");
    // Empty parts vanish along with their separators, and an empty driver gets a placeholder name.
    EXPECT_EQ((SdlRendererIdentity{"direct3d11", false, "", ""}.Describe()), "direct3d11");
    EXPECT_EQ(SdlRendererIdentity{}.Describe(), "unknown driver");
}

TEST(SdlRendererIdentityTest, CrossesAProcessBoundaryIntact)
{
    for (const SdlRendererIdentity& identity : {
             SdlRendererIdentity{"opengl", false, "llvmpipe (LLVM 15.0.6, 256 bits)", "Mesa/X.org"},
             SdlRendererIdentity{"software", true, "", ""},
             SdlRendererIdentity{},
         }) {
        SCOPED_TRACE(identity.Describe());
        const auto parsed = SdlRendererIdentity::Parse(identity.Serialize());
        // Stops the test here on a failed parse, before the result is dereferenced below.
        ASSERT_TRUE(parsed);
        EXPECT_EQ(parsed->driver, identity.driver);
        EXPECT_EQ(parsed->softwareFlag, identity.softwareFlag);
        EXPECT_EQ(parsed->glRenderer, identity.glRenderer);
        EXPECT_EQ(parsed->glVendor, identity.glVendor);
    }
    const std::string good = SdlRendererIdentity{"opengl", false, "r", "v"}.Serialize();
    // Parsing is strict at both ends: losing just the last character or gaining a line is refused.
    // So are a different number in the heading and a flag spelled "yes" where the entry before has
    // 0.
    for (const std::string& bad : {std::string(), std::string("garbage"), good.substr(0, good.size() - 1),
                                   good + "more\n", std::string("sdl-renderer-identity 2\nopengl\n0\nr\nv\n"),
                                   std::string("sdl-renderer-identity 1\nopengl\nyes\nr\nv\n")}) {
        SCOPED_TRACE(bad);
        EXPECT_FALSE(SdlRendererIdentity::Parse(bad));
    }
}

} // namespace
} // namespace Engine
