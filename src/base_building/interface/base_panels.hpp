#pragma once

#include "engine/content/asset_ref.hpp"
#include "engine/core/event.hpp"
#include "engine/core/promise.hpp"
#include "engine/scene/template.hpp"
#include "toolkit/core/mono_singleton.hpp"

#include <optional>
#include <vector>

namespace rotfang {

class BaseBuildingMetadata;
class Button;
class Image;
class Label;

/// The base's overlay, with the button that opens the build menu.
class BaseOverlayUi final : public MonoSingleton<BaseOverlayUi> {
public:
    static void Describe(Fields<BaseOverlayUi>& fields);

    Event<> BuildButtonClicked;

    void Open();
    void Close();

protected:
    void InternalInit() override;
    void InternalOnDestroy() override {}

private:
    Ref<Button> _buildButton;
};

/// One building kind in the build menu: its name, a picture of it and a button to build it.
class BuildMenuItem final : public Component {
public:
    static void Describe(Fields<BuildMenuItem>& fields);

    void Awake() override;

    Event<BaseBuildingMetadata*> Confirmed;

    void Bind(BaseBuildingMetadata* metadata);
    BaseBuildingMetadata* Metadata() const { return _metadata; }
    Button* BuildButton() const { return _buildButton.Get(); }

private:
    Ref<Button> _buildButton;
    Ref<Label> _titleText;
    Ref<Image> _picture;
    BaseBuildingMetadata* _metadata = nullptr;
};

/// The list of building kinds to choose from.
class BaseBuildMenuUi final : public MonoSingleton<BaseBuildMenuUi> {
public:
    static void Describe(Fields<BaseBuildMenuUi>& fields);

    void Start() override;

    Event<> BuildMenuClosed;
    Event<BaseBuildingMetadata*> BuildingSelected;

    void Open();
    void Close();
    void Initialize();

    const std::vector<Ref<BuildMenuItem>>& Items() const { return _items; }

protected:
    void InternalInit() override;
    void InternalOnDestroy() override {}

private:
    AssetRef<Template> _buildMenuItemTemplate;
    Ref<SceneObject> _container;
    Ref<Button> _closeButton;
    std::vector<Ref<BuildMenuItem>> _items;
    bool _initialized = false;
};

/// Confirms or cancels a new building; the confirm button works only while the building fits.
class PlayerBaseBuildConfirmUi final : public MonoSingleton<PlayerBaseBuildConfirmUi> {
public:
    static void Describe(Fields<PlayerBaseBuildConfirmUi>& fields);

    /// Shows the panel; the promise resolves with the choice. A choice still pending is shared.
    Promise<bool> Display();
    void Confirm() { Choose(true); }
    void Cancel() { Choose(false); }

    Button* ConfirmButton() const { return _confirmButton.Get(); }
    Button* CancelButton() const { return _cancelButton.Get(); }

protected:
    void InternalInit() override;
    void InternalOnDestroy() override {}

private:
    void Choose(bool choice);

    Ref<Button> _confirmButton;
    Ref<Button> _cancelButton;
    std::optional<Promise<bool>> _promise;
};

}  // namespace rotfang
