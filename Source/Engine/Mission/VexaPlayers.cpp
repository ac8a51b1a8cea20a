// VexaPlayers.cpp -- a player profile.
#include "VexaPlayers.h"

#include "VexaMission.h"

TPlayer::TPlayer() = default;
TPlayer::~TPlayer() = default;
