// The rows of the Computer list: one per device of ContentList with its
// icon, label, free and total space, kind and usage gauge, by the
// ComputerViewStyle setting.
#pragma once

// Builds the rows into lblist2 and attaches them; the caller released the
// previous rows and filled ContentList.
void BuildComputerList();
