// The section label images and label objects of the navigation tree, made
// by the tree builder and disposed by the navigation release.
#pragma once

#include "platform/intuition/boopsi.h"

extern intuition::Object *FavoritesLabelImage, *FavoritesLabel;
extern intuition::Object *ComputerLabelImage, *ComputerLabel;
extern intuition::Object *AssignsLabelImage, *AssignsLabel;
extern intuition::Object *FTPSitesLabelImage, *FTPSitesLabel;
extern intuition::Object *OS4DepotLabelImage, *OS4DepotLabel;
extern intuition::Object *OS4DepotRecentLabelImage, *OS4DepotRecentLabel;
extern intuition::Object *OS4DepotFullLabelImage, *OS4DepotFullLabel;
extern intuition::Object *AminetLabelImage, *AminetLabel;
extern intuition::Object *AminetRecentLabelImage, *AminetRecentLabel;
extern intuition::Object *AminetFullLabelImage, *AminetFullLabel;
