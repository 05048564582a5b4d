#pragma once

#include "engine/content/asset_ref.hpp"
#include "toolkit/core/mono_singleton.hpp"

#include <string>
#include <vector>

namespace rotfang {

class ActiveQuestState;
class CanvasGroup;
class Image;
class Label;
class RectTransform;
class Template;

/// One open daily quest on the panel: its text with the progress, and a fill that catches up with the
/// progress made since it was last shown.
///
///     QuestDisplayRow: {text: Text, fillImage: Bar/Fill, fillSpriteImage: Bar/Fill, completedSprite: ..., strike:
///     Strike}
class QuestDisplayRow final : public QuillBehaviour {
public:
    static void Describe(Fields<QuestDisplayRow>& fields);

    void Bind(ActiveQuestState& quest);
    void ShowQuestText(int currentProgress);
    /// Starts the catch-up of the fill and text, then the pulse when the quest is done.
    void TryAnimateProgress();

    int DisplayedProgress() const { return _currentDisplayedProgress; }
    bool ShowsCompleted() const { return _showsCompleted; }

private:
    Routine AnimateProgress(int from, int to, int target);
    void ShowCompleted();

    Ref<Label> _text;
    Ref<Image> _fillImage;
    Ref<Image> _fillSpriteImage;
    std::string _completedSprite;
    Ref<SceneObject> _strike;  ///< A line over the text, shown once the quest is done.
    float _completeScaleIncrease = 0.1f;
    float _completeScaleAnimationTime = 0.5f;
    ActiveQuestState* _quest = nullptr;
    int _currentDisplayedProgress = -1;
    bool _showsCompleted = false;
};

/// The player's open daily quests, shown after each cleared room.
///
///     QuestDisplay: {container: Rows, questRowTemplate: Interface/Mission/QuestRow}
class QuestDisplay final : public MonoSingleton<QuestDisplay> {
public:
    static void Describe(Fields<QuestDisplay>& fields);

    void Start() override;

    /// Makes a row for each quest that is not done yet.
    void Build(std::vector<ActiveQuestState>& quests);
    void OnRoomCleared(bool isNewPlayer);
    void OnNewRoomGenerated();

    const std::vector<Ref<QuestDisplayRow>>& Rows() const { return _rows; }

protected:
    void InternalInit() override;
    void InternalOnDestroy() override {}

private:
    Ref<RectTransform> _container;
    AssetRef<Template> _questRowTemplate;
    float _fadeTime = 0.5f;
    std::vector<Ref<QuestDisplayRow>> _rows;
    Ref<CanvasGroup> _canvasGroup;
};

}  // namespace rotfang
