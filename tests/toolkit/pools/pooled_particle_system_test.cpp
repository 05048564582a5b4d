/*
 * Runs pooled particle effects through a real object pool and checks when they play, stop and go
 * home. Each test takes an effect from a pool built on one of three templates, which SetUp writes
 * as YAML to a temporary folder before any of them is loaded. Play and Stop act on the effect,
 * simulated frames move time on, and the pool's counts then show whether the instance came back.
 * Automatic return, return by hand and a template without particles are covered in turn.
 */
#include "toolkit/pools/pooled_particle_system.hpp"

#include "engine/render/render_types.hpp"
#include "engine/scene/content_system.hpp"
#include "engine/scene/scene_object.hpp"
#include "engine/scene/transform.hpp"
#include "tests/support/engine_fixture.hpp"
#include "tests/support/temp_folder.hpp"
#include "toolkit/pools/pool_types.hpp"

#include <gmock/gmock.h>

#include <fstream>

namespace rotfang {
namespace {

/// A hit effect: a short burst of long-lived sparks, with a longer smoke below it and a switched-off
/// flash that must not count.
constexpr const char* HitEffect = R"(components:
  ParticleSystem: {duration: 0.5, looping: false, playOnAwake: false, startLifetime: 3, startSpeed: 0,
                   rateOverTime: 0, bursts: [{time: 0, count: 4}]}
  PooledParticleSystem: {}
children:
  Smoke:
    components:
      ParticleSystem: {duration: 2, looping: false, playOnAwake: false, startLifetime: 0.5, startSpeed: 0,
                       rateOverTime: 0, bursts: [{time: 0, count: 3}]}
  Flash:
    active: false
    components:
      ParticleSystem: {duration: 9, looping: false, playOnAwake: false}
)";

class PooledParticleSystemTest : public test::EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        Write("Fx/Hit", HitEffect);
        Write("Fx/Quiet",
              "components:\n  ParticleSystem: {playOnAwake: false, startLifetime: 5, rateOverTime: 50}\n"
              "  PooledParticleSystem: {autoRecycle: false}\n");
        Write("Fx/Empty", "components:\n  PooledParticleSystem: {}\n");
        // The types are registered here, before a test loads a template, because the YAML refers
        // to components by name.
        content = &App().AddSystem<ContentSystem>(folder.Path());
        RegisterRenderTypes(content->Types());
        RegisterPoolTypes(content->Types());
    }

    // The folders are made first, since an output stream does not create them. The stream is a
    // temporary that closes at the end of its statement, so the text is complete on disk before it
    // is read.
    void Write(const std::string& name, const std::string& text) {
        const auto file = folder.Path() / (name + ".yaml");
        std::filesystem::create_directories(file.parent_path());
        std::ofstream(file) << text;
    }

    std::shared_ptr<ObjectPool<PooledParticleSystem>> Pool(const std::string& name) {
        return ObjectPool<PooledParticleSystem>::GetOrCreatePool(content->Load<rotfang::Template>(name));
    }

    // Child 0 is the smoke because it comes first under children in the template; reordering the
    // YAML would break this.
    static ParticleSystem& Smoke(PooledParticleSystem& effect) {
        return *effect.GetSceneObject().Child(0)->GetComponent<ParticleSystem>();
    }

    TempFolder folder;
    ContentSystem* content = nullptr;
};

TEST_F(PooledParticleSystemTest, AnEffectPlaysWhereItIsAskedAndGoesBackWhenItsLongestPartHasRun) {
    auto pool = Pool("Fx/Hit");
    ASSERT_NE(pool, nullptr);
    PooledParticleSystem* effect = pool->Get();
    ASSERT_NE(effect, nullptr);
    // The smoke's duration, not the sparks' lifetime nor the switched-off flash.
    EXPECT_FLOAT_EQ(effect->EffectDuration(), 2);

    effect->Play(Vec3{4, 0, 2});
    EXPECT_EQ(effect->GetSceneObject().GetTransform().Position(), (Vec3{4, 0, 2}));
    EXPECT_TRUE(effect->IsRecycling());
    Frames(1);
    EXPECT_EQ(effect->System()->ParticleCount(), 4);
    EXPECT_EQ(Smoke(*effect).ParticleCount(), 3);

    // One frame and 1.8 s stay short of the 2 s duration, while 0.3 s more makes about 2.1 s and
    // passes it.
    Seconds(1.8f);
    EXPECT_TRUE(effect->GetSceneObject().ActiveSelf());
    Seconds(0.3f);
    EXPECT_FALSE(effect->GetSceneObject().ActiveSelf());
    EXPECT_FALSE(effect->IsRecycling());
    EXPECT_EQ(pool->UsedInstanceCount(), 0);
    // Returned with its sparks still alive: they are cleared, and it plays afresh next time.
    EXPECT_EQ(effect->System()->ParticleCount(), 0);
    EXPECT_FALSE(effect->System()->IsPlaying());

    PooledParticleSystem* again = pool->Get();
    EXPECT_EQ(again, effect);
    again->Play();
    // Play without a position leaves the object where the last use put it, as a return to the pool
    // does not reset the transform.
    EXPECT_EQ(again->GetSceneObject().GetTransform().Position(), (Vec3{4, 0, 2}));
    Frames(1);
    EXPECT_EQ(again->System()->ParticleCount(), 4);
}

TEST_F(PooledParticleSystemTest, WithoutAutomaticReturnItStopsAsToldAndClearsWhenReturned) {
    auto pool = Pool("Fx/Quiet");
    PooledParticleSystem* effect = pool->Get();
    effect->Play();
    EXPECT_FALSE(effect->IsRecycling());
    Seconds(0.5f);
    const int out = effect->System()->ParticleCount();
    // At 50 particles a second, half a second gives about 25, so 10 is a loose lower bound.
    EXPECT_GT(out, 10);

    effect->Stop();
    Seconds(0.5f);
    EXPECT_FALSE(effect->System()->IsEmitting());
    // A plain Stop only ends emission. Particles live 5 s and the oldest is about 1 s old here, so
    // none has expired and the count must be unchanged.
    EXPECT_EQ(effect->System()->ParticleCount(), out);

    effect->Stop(ParticleStopBehaviour::StopEmittingAndClear);
    EXPECT_EQ(effect->System()->ParticleCount(), 0);

    effect->Play();
    Seconds(0.5f);
    EXPECT_GT(effect->System()->ParticleCount(), 0);
    effect->Recycle();
    EXPECT_EQ(effect->System()->ParticleCount(), 0);
    EXPECT_EQ(pool->IdleCount(), 1);
}

TEST_F(PooledParticleSystemTest, AnEffectWithoutAParticleSystemIsATemplateError) {
    auto pool = Pool("Fx/Empty");
    PooledParticleSystem* effect = pool->Get();
    ASSERT_NE(effect, nullptr);
    log.ExpectError("has no particle system");
    EXPECT_EQ(effect->System(), nullptr);
    EXPECT_FLOAT_EQ(effect->EffectDuration(), 0);
    // With no system the duration is 0, and Play hands the instance back within the call: no frame
    // runs before the count is checked.
    effect->Play();
    EXPECT_EQ(pool->UsedInstanceCount(), 0);
}

}  // namespace
}  // namespace rotfang
