#pragma once
// The kind of an actor, set on its template. Props have no face or mouth.
enum class KActorType { HUMANOID = 0, SPRITE = 1, PROP = 2 };
