#!/usr/bin/env python3
"""Writes fuzz/dict/<target>.dict: JSON syntax, edge numbers and the string literals of each
target's reader (field names, enum words, control paths), so mutations speak the format.
Run from the repository root after a reader learns new words."""
import re

BASE = ['{', '}', '[', ']', ':', ',', '"', 'true', 'false', 'null', '0', '1', '-1', '0.5', '1e-40', '1e10',
        '3e9', '1e30', '1e39', '1e308', '-1e308', '1e400', '2147483647', '2147483648', '-2147483649', '""']
PREFS_BASE = ['{', '}', '[', ']', ':', ',', '"', 'true', 'false', 'null', '0', '1', '-1', '2147483647',
              '2147483648', '-2147483649', '1e39', '1e400', '""', '\\u0000', '\\ud800']
TARGETS = {
    'input_asset': ['engine/input/InputAssetParser.cpp', 'engine/input/InputProcessor.cpp',
                    'engine/input/InputComposite.cpp', 'engine/input/InputLayout.cpp', 'engine/input/ControlType.cpp',
                    'engine/input/InputActionType.cpp', 'engine/input/ControlPath.cpp', 'engine/input/Key.cpp'],
    'animator_controller': ['engine/anim/AnimatorController.cpp', 'engine/anim/AnimationClip.cpp',
                            'engine/anim/AnimationCurve.cpp', 'engine/core/JsonReader.cpp'],
    'particle_settings': ['engine/particles/ParticleSystemSettings.cpp', 'engine/particles/ParticleCurve.cpp',
                          'engine/particles/ColorGradient.cpp', 'engine/particles/ParticleJson.cpp',
                          'engine/particles/ParticleShape.cpp'],
    'timeline_asset': ['engine/timeline/TimelineAsset.cpp', 'fuzz/TimelineAssetFuzz.cpp'],
    'sound_recipe': ['engine/audio/SoundRecipe.cpp'],
    'audio_database': ['game/audio/AudioDatabase.cpp'],
    'sprite_manifest': ['engine/render/SpriteLibrary.cpp'],
}
LITERAL = re.compile(r'"((?:[^"\\\n]|\\.)*)"')
WORD = re.compile(r'^[A-Za-z<>#/.][A-Za-z0-9 <>#/._:-]{0,30}$')


def quoted(text):
    return '"%s"' % text.replace('\\', '\\\\').replace('"', '\\"')


def write(target, base, words):
    with open(f'fuzz/dict/{target}.dict', 'w') as out:
        out.write(f'# Tokens for fuzz_{target}: JSON syntax, edge numbers and the words its reader knows.\n')
        for token in base:
            out.write(quoted(token) + '\n')
        for word in sorted(words):
            out.write(quoted('"' + word + '"') + '\n')


for target, files in TARGETS.items():
    words = set()
    for name in files:
        for match in LITERAL.finditer(open(name).read()):
            word = match.group(1)
            if WORD.match(word) and not word.startswith(('engine/', 'game/')) and not word.endswith(('.h', '.hpp')):
                words.add(word)
    write(target, BASE, words)
write('preferences', PREFS_BASE, [])
