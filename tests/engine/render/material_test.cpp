// Materials from content, per-renderer copies and global shader values.
#include <gtest/gtest.h>

#include <string>

#include "engine/content/content.h"
#include "engine/core/world.h"
#include "engine/render/material.h"
#include "engine/render/mesh_renderer.h"
#include "engine/render/shader.h"
#include "engine/scene/scene_builder.h"
#include "engine/testing/test_world.h"

namespace engine {
namespace {

using testing::TestWorld;

// The source directory comes from a macro that the build has to define; without it this does not
// compile.
std::string FixtureRoot() {
    return std::string(CORVALE_SOURCE_DIR) + "/tests/engine/render/content";
}

// Members are constructed in this order and destroyed in reverse, so the content root is in place
// before the world exists and stays until the world is gone. Swapping them would break that.
class MaterialTest : public ::testing::Test {
protected:
    ScopedContentRoot root{FixtureRoot()};
    TestWorld test;
};

TEST_F(MaterialTest, LoadsByNameOnceAndReadsEveryPropertyKind) {
    Material* material = Material::Load("crewmate");
    ASSERT_NE(material, nullptr);
    // Both overloads give the same pointer, so the short form uses the current world and a second
    // load does not make a second material.
    EXPECT_EQ(Material::Load(test.world(), "crewmate"), material);
    EXPECT_EQ(material->Name(), "crewmate");
    EXPECT_EQ(material->m_Shader, "Toon/Lit");
    EXPECT_EQ(material->m_RenderQueue, 2450);
    EXPECT_FLOAT_EQ(material->GetFloat("_BlinkFactor"), 0.25f);
    // Written as a division so that the exact comparison meets the same float; a rounded literal
    // such as 0.5 would not match 128 / 255.
    EXPECT_EQ(material->GetColor("_BaseColor"), (Color{1, 128.0f / 255, 0, 1}));
    EXPECT_EQ(material->GetVector("_Wind"), (Vec4{1, 0, 0.5f, 0}));
    EXPECT_EQ(material->GetTexture("_MainTex"), "crewmate_albedo");
    EXPECT_EQ(material->GetTextureOffset("_MainTex"), (Vec2{0.5f, 0}));
    EXPECT_EQ(material->GetTextureScale("_MainTex"), Vec2::One());

    // Never-set properties read as zero; setting one adds it.
    EXPECT_FALSE(material->HasFloat("_Glow"));
    EXPECT_EQ(material->GetFloat("_Glow"), 0.0f);
    EXPECT_EQ(material->GetColor("_Tint"), Color::Clear());
    material->SetFloat("_Glow", 2.0f);
    EXPECT_TRUE(material->HasFloat("_Glow"));
    // Loading again returns the object changed above, not fresh values from the file. A value set
    // on a shared material is therefore seen by its other users in this world.
    EXPECT_EQ(Material::Load("crewmate")->GetFloat("_Glow"), 2.0f);
}

TEST_F(MaterialTest, BadFilesAreReportedAndTheRestIsRead) {
    EXPECT_EQ(Material::Load("missing"), nullptr);
    EXPECT_TRUE(test.log().Contains(LogLevel::Error, "materials/missing.json"));

    // This file can be found but describes another type, so the result is null, as for a missing
    // file, with a different message in the log.
    EXPECT_EQ(Material::Load("not_a_material"), nullptr);
    EXPECT_TRUE(test.log().Contains(LogLevel::Error, "'Camera' is not an asset type"));

    // Unlike the two cases above, a file with faults in it still gives a material. The shader name
    // is read correctly and the error names the file.
    Material* broken = Material::Load("broken");
    ASSERT_NE(broken, nullptr);
    EXPECT_EQ(broken->m_Shader, "Toon/Lit");
    EXPECT_TRUE(test.log().Contains(LogLevel::Error, "materials/broken.json"));
}

TEST_F(MaterialTest, SceneFilesReferToSharedMaterialsByPath) {
    // Scene files give the path with its folder, "materials/crewmate", while Load takes the bare
    // name. Both must lead to the same shared object.
    const Json document = Json::parse(R"({ "objects": [
        { "id": "a", "name": "A", "components": [
            { "type": "MeshRenderer", "m_SortingOrder": 4,
              "m_Materials": [ {"asset": "materials/crewmate"}, null ] } ] } ] })");
    ASSERT_TRUE(BuildObjects(test.world(), document, "inline.json"));
    GameObject* a = test.world().Find("A");
    ASSERT_NE(a, nullptr);
    auto* renderer = a->GetComponent<MeshRenderer>();
    ASSERT_NE(renderer, nullptr);
    EXPECT_EQ(renderer->SortingOrder(), 4);
    EXPECT_EQ(renderer->SharedMaterial(), Material::Load("crewmate"));
    // The null entry keeps its place, so a material listed after an empty slot would not move to a
    // lower index.
    EXPECT_EQ(renderer->m_Materials.size(), 2u);
    EXPECT_EQ(test.log().Count(LogLevel::Error), 0);
}

TEST_F(MaterialTest, PropertyIdsNameTheSameProperty) {
    const int id = Shader::PropertyToId("_BaseColor");
    // Valid ids are above zero and stay the same for the same name. An id that was never given
    // out, such as -3, has an empty name.
    EXPECT_GT(id, 0);
    EXPECT_EQ(Shader::PropertyToId("_BaseColor"), id);
    EXPECT_NE(Shader::PropertyToId("_BlinkColor"), id);
    EXPECT_EQ(Shader::PropertyName(id), "_BaseColor");
    EXPECT_EQ(Shader::PropertyName(-3), "");

    Material* material = Material::Load("crewmate");
    ASSERT_NE(material, nullptr);
    // Written by id and read back by name: both forms must reach one stored value.
    material->SetColor(id, Color::Green());
    EXPECT_EQ(material->GetColor("_BaseColor"), Color::Green());
}

// Gives a renderer whose single slot refers to the given material. The callback captures the
// parameters by reference, so it has to run before this function returns.
MeshRenderer& MakeRenderer(TestWorld& test, const char* name, Material* material) {
    return test.Create(name).AddComponent<MeshRenderer>(
        [&](MeshRenderer& r) { r.m_Materials = {Ref<Material>(material)}; });
}

TEST_F(MaterialTest, ReadingMaterialMakesAPerRendererCopyOnce) {
    Material* shared = Material::Load("crewmate");
    ASSERT_NE(shared, nullptr);
    MeshRenderer& a = MakeRenderer(test, "A", shared);
    MeshRenderer& b = MakeRenderer(test, "B", shared);
    EXPECT_EQ(a.SharedMaterial(), shared);

    // The first call copies the shared material and puts the copy in this renderer's slot. The
    // second call finds its own copy there and returns it. Renderer B still shows the shared one,
    // so a change through A cannot reach it.
    Material* own = a.Material();
    ASSERT_NE(own, nullptr);
    EXPECT_NE(own, shared);
    EXPECT_EQ(own->Name(), "crewmate (Instance)");
    EXPECT_EQ(a.Material(), own);
    EXPECT_EQ(a.SharedMaterial(), own);  // the copy now fills the slot
    EXPECT_EQ(b.SharedMaterial(), shared);

    // The copy starts with the shared material's shader and values. After the colour change the
    // shared one must still have its loaded green of 128 / 255.
    own->SetColor("_BaseColor", Color::Blue());
    EXPECT_EQ(own->m_Shader, "Toon/Lit");
    EXPECT_EQ(own->GetFloat("_BlinkFactor"), 0.25f);
    EXPECT_EQ(shared->GetColor("_BaseColor"), (Color{1, 128.0f / 255, 0, 1}));

    // A copy stays valid after the slot is given another material, and
    // handing it back does not copy again.
    Ref<Material> handle(own);
    a.SetSharedMaterial(Ref<Material>(shared));
    EXPECT_TRUE(handle);
    a.SetSharedMaterial(handle);
    EXPECT_EQ(a.Material(), own);
    // One copy after two reads and two slot changes: the renderer recognised its own material when
    // it came back instead of treating it as a shared one.
    EXPECT_EQ(a.OwnedCopies().size(), 1u);

    // Copies die with their renderer.
    test.world().Destroy(a.gameObject());
    test.Frame();
    // The handle does not keep the copy alive; once the renderer is gone it reads as empty.
    EXPECT_FALSE(handle);
}

TEST_F(MaterialTest, MaterialsCopiesEverySlotAndSkipsEmptyOnes) {
    Material* shared = Material::Load("crewmate");
    MeshRenderer& renderer = test.Create("R").AddComponent<MeshRenderer>();
    // With no slots there is nothing to copy, so the result is null.
    EXPECT_EQ(renderer.Material(), nullptr);
    renderer.SetSharedMaterials({Ref<Material>(shared), nullptr, Ref<Material>(shared)});
    // Copies are made per slot, not per material: slots 0 and 2 share one material but get two
    // different copies. The empty slot stays null and keeps index 1, so the result lines up with
    // the slots.
    const std::vector<Material*> own = renderer.Materials();
    ASSERT_EQ(own.size(), 3u);
    EXPECT_NE(own[0], shared);
    EXPECT_EQ(own[1], nullptr);
    EXPECT_NE(own[2], own[0]);
    // The copies have replaced the shared materials, so reading the slots now gives the same
    // pointers.
    EXPECT_EQ(renderer.SharedMaterials(), own);
}

TEST_F(MaterialTest, CopyKeepsPropertiesApart) {
    Material* shared = Material::Load("crewmate");
    // The caller owns this copy through the unique_ptr; no renderer holds it. Its path is empty,
    // so it does not pass for the content file it came from.
    std::unique_ptr<Material> copy = shared->Copy("crewmate(Cached)");
    EXPECT_EQ(copy->Name(), "crewmate(Cached)");
    EXPECT_TRUE(copy->Path().empty());
    // Texture name and offset are separate values under one property name: changing the offset to
    // 0.75 leaves the copied texture name alone, and the original keeps 0.5.
    copy->SetTextureOffset("_MainTex", {0.75f, 0});
    EXPECT_EQ(copy->GetTexture("_MainTex"), "crewmate_albedo");
    EXPECT_EQ(shared->GetTextureOffset("_MainTex"), (Vec2{0.5f, 0}));
}

TEST(ShaderGlobals, ValuesByNameAndKindPerWorld) {
    TestWorld first;
    // The static setters write to the table of the current world, here the one just created.
    Shader::SetGlobalVector("_PlayerPosition", {1, 2, 3, 0});
    Shader::SetGlobalFloat("_ViewRadius", 6.5f);
    // The later value replaces the earlier one, so 7.5 is read below.
    Shader::SetGlobalFloat("_ViewRadius", 7.5f);
    Shader::SetGlobalColor("_ViewRadius", Color::Red());  // another kind, another table
    Shader::SetGlobalFloat(Shader::PropertyToId("_ViewDarkness"), 0.6f);

    EXPECT_EQ(Shader::GetGlobalVector("_PlayerPosition"), (Vec4{1, 2, 3, 0}));
    EXPECT_EQ(Shader::GetGlobalFloat("_ViewRadius"), 7.5f);
    EXPECT_EQ(Shader::GetGlobalColor("_ViewRadius"), Color::Red());
    EXPECT_EQ(Shader::GetGlobalFloat("_ViewDarkness"), 0.6f);
    EXPECT_EQ(Shader::GetGlobalFloat("_ViewSoftness"), 0.0f);
    // The name holds a float and a colour but no vector, so the vector read gives zero instead of
    // converting one of them.
    EXPECT_EQ(Shader::GetGlobalVector("_ViewRadius"), Vec4::Zero());
    EXPECT_FALSE(first.world().System<ShaderGlobals>().HasFloat("_ViewSoftness"));
    // Two floats, the radius and the darkness. The colour is kept elsewhere, and reading the unset
    // softness did not add an entry.
    EXPECT_EQ(first.world().System<ShaderGlobals>().Floats().size(), 2u);

    TestWorld second;  // now current: a table of its own
    EXPECT_EQ(Shader::GetGlobalFloat("_ViewRadius"), 0.0f);
    // The world is looked up at each call, so switching back brings the first world's 7.5 into
    // view again.
    first.world().MakeCurrent();
    EXPECT_EQ(Shader::GetGlobalFloat("_ViewRadius"), 7.5f);
}

}  // namespace
}  // namespace engine
