#pragma once
// The lobby's layouts, as code: the project list page with its tile, page and
// index dot, the top bar, the settings page, the web page and the consent
// dialog, under "Prefab/Lobby/Pad/" and "Prefab/Lobby/Phone/" (one layout
// serves both; its anchors follow the screen's width); and the course pages'.
namespace engine {
class Transform;
}
class ProtocolDialog;

void RegisterLobbyTemplates();
// The consent dialog "ProtocolDialog", hidden, under parent.
ProtocolDialog* MakeProtocolDialog(engine::Transform* parent);
