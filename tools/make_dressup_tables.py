#!/usr/bin/env python3
"""Writes the dress-up tables and the seed of the dress-up folder.

- assets/Resources/Configs/DressUp/dressUpItemConfig.csv: one row per item
  (id, name, type, icon, visible). Face and mouth items are named after face
  values; the "_DEFAULT" rows are the entries that take a part off.
- assets/Resources/Configs/DressUp/dressUpSuitConfig.csv: suits (id, name, icon,
  item ids joined by "/"); "CLOTH_DEFAULT" has no items.
- assets/Resources/Configs/DressUp/UICategoryConfig.json: the lists of the four
  tabs, suits for FACE and CLOTH, items for HAIR and JEWELRY.
- assets/StreamingAssets/DressUpConfig/Config.zip: "ItemState.json", which
  unlocks what every list starts with, so each tab has a first entry to select;
  the rest are rewards.

The output is byte-for-byte reproducible. Run from the repository root:
python3 tools/make_dressup_tables.py
"""
import json
import pathlib
import sys

sys.path.insert(0, str(pathlib.Path(__file__).parent))
from zip_writer import zip_bytes  # noqa: E402

# id, name, type, visible
ITEMS = [
    ("FACE_01", "IDLE", "Face", True),
    ("FACE_02", "HAPPY", "Face", True),
    ("FACE_03", "SHY", "Face", True),
    ("MOUTH_01", "IDLE", "Mouth", True),
    ("MOUTH_02", "HAPPY", "Mouth", True),
    ("MOUTH_03", "LAUGH", "Mouth", True),
    ("HAIR_DEFAULT", "Hair_None", "hair", True),
    ("HAIR_01", "Hair_Short", "hair", True),
    ("HAIR_02", "Hair_Long", "hair", True),
    ("HAIR_03", "Hair_Bun", "hair", False),  # drawn, not yet offered
    ("SHIRT_01", "Shirt_Tee", "shirt", True),
    ("SHIRT_02", "Shirt_Stripes", "shirt", True),
    ("PANT_01", "Pant_Jeans", "pant", True),
    ("PANT_02", "Pant_Shorts", "pant", True),
    ("SHOES_01", "Shoes_Sneakers", "shoes", True),
    ("SHOES_02", "Shoes_Boots", "shoes", True),
    ("JEWELRY_DEFAULT", "Jewelry_None", "headJewelry", True),
    ("HEAD_JEWELRY_01", "Head_Crown", "headJewelry", True),
    ("FACE_JEWELRY_01", "Face_Glasses", "faceJewelry", True),
    ("BACK_JEWELRY_01", "Back_Wings", "backJewelry", True),
]

# id, name, item ids
SUITS = [
    ("FACE_SUIT_01", "Calm", ["FACE_01", "MOUTH_01"]),
    ("FACE_SUIT_02", "Cheerful", ["FACE_02", "MOUTH_02"]),
    ("FACE_SUIT_03", "Giggly", ["FACE_03", "MOUTH_03"]),
    ("CLOTH_DEFAULT", "Nothing", []),
    ("CLOTH_SUIT_01", "Everyday", ["SHIRT_01", "PANT_01", "SHOES_01"]),
    ("CLOTH_SUIT_02", "Summer", ["SHIRT_02", "PANT_02", "SHOES_01"]),
    ("CLOTH_SUIT_03", "Hiking", ["SHIRT_01", "PANT_01", "SHOES_02"]),
]

CATEGORIES = {
    "FACE": ["FACE_SUIT_01", "FACE_SUIT_02", "FACE_SUIT_03"],
    "HAIR": ["HAIR_DEFAULT", "HAIR_01", "HAIR_02", "HAIR_03"],
    "CLOTH": ["CLOTH_DEFAULT", "CLOTH_SUIT_01", "CLOTH_SUIT_02", "CLOTH_SUIT_03"],
    "JEWELRY": ["JEWELRY_DEFAULT", "HEAD_JEWELRY_01", "FACE_JEWELRY_01", "BACK_JEWELRY_01"],
}

# What the child owns from the start.
UNLOCKED = ["HAIR_DEFAULT", "JEWELRY_DEFAULT", "FACE_01", "MOUTH_01", "FACE_02", "MOUTH_02",
            "HAIR_01", "SHIRT_01", "PANT_01", "SHOES_01", "HEAD_JEWELRY_01"]


def main() -> None:
    item_ids = {item[0] for item in ITEMS}
    for _, _, ids in SUITS:
        assert set(ids) <= item_ids, ids
    assert set(UNLOCKED) <= item_ids

    tables = pathlib.Path("assets/Resources/Configs/DressUp")
    tables.mkdir(parents=True, exist_ok=True)
    rows = ["id,name,type,icon,visible"]
    rows += [f"{i},{n},{t},Icon_{i},{str(v).lower()}" for i, n, t, v in ITEMS]
    (tables / "dressUpItemConfig.csv").write_text("\n".join(rows) + "\n")
    rows = ["id,name,icon,itemIds"]
    rows += [f"{i},{n},Icon_{i},{'/'.join(ids)}" for i, n, ids in SUITS]
    (tables / "dressUpSuitConfig.csv").write_text("\n".join(rows) + "\n")
    (tables / "UICategoryConfig.json").write_text(json.dumps(CATEGORIES, indent=2) + "\n")

    states = json.dumps([{"id": i} for i in UNLOCKED], separators=(",", ":"))
    seed = pathlib.Path("assets/StreamingAssets/DressUpConfig")
    seed.mkdir(parents=True, exist_ok=True)
    (seed / "Config.zip").write_bytes(zip_bytes([("ItemState.json", states.encode())]))


if __name__ == "__main__":
    main()
