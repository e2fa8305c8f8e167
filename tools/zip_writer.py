"""Byte-for-byte reproducible zip archives for the generators: entries in the
order given, one fixed timestamp, fixed permissions, deflated."""
import io
import zipfile

FIXED_TIME = (2024, 1, 1, 0, 0, 0)


def zip_bytes(entries):
    """entries: (name, bytes) pairs; names ending in "/" are folders."""
    out = io.BytesIO()
    with zipfile.ZipFile(out, "w", zipfile.ZIP_DEFLATED) as archive:
        for name, data in entries:
            info = zipfile.ZipInfo(name, FIXED_TIME)
            info.create_system = 3  # unix
            info.external_attr = ((0o40755 if name.endswith("/") else 0o100644) << 16)
            info.compress_type = zipfile.ZIP_DEFLATED
            archive.writestr(info, data, compresslevel=9)
    return out.getvalue()
