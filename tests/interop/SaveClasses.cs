// The save store's classes as the .NET runtime sees them. Members, their order and the
// auto-property match the file form the game writes.
using System;
using System.Collections.Generic;

namespace Fernhollow.Save
{
    [Serializable]
    public class SaveCell
    {
        public int hash;
        public string json;
        public bool IsReassembled { get; set; }
    }

    [Serializable]
    public class SaveDatabase
    {
        public string versionId;
        public SaveCell[] saveCells;
        public List<SaveCell> saveCellsList;
    }
}
