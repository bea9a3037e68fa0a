#pragma once
// The modal control-settings dialog, drawn in the game window over the last picture. Returns
// when the player closes it; RegData::Controls then holds the new bindings (the caller stores
// them). A quit request that arrives meanwhile closes it and stays posted.
void DlgConfiguration();
