#pragma once

#include <optional>

#include <QString>

// The key pair of the script container (programmable unit): the outside key tool ssh-keygen writes id_rsa and
// id_rsa.pub into a folder the user picks; the program keeps only the public key's text.

// Asks before replacing a current public key (text 901) and before replacing keys in the picked folder (text
// 902), runs the key tool and returns the new public key as the tool wrote it, line break included. Returns
// nothing when the field keeps its value: a question not answered Yes, the folder dialog cancelled, or a fault of
// the key tool, which is reported. Waits up to 15 seconds for the tool; the caller shows a busy cursor meanwhile.
std::optional<QString> generateSandboxKeys(const QString &currentPublicKey);
