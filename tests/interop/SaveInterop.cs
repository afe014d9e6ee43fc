// Peer for the save-file interop tests: reads a file the game wrote and checks it against an
// expected listing, or writes a file with BinaryFormatter for the game to read.
//
//   read  <file> <listing> <versionId or -null->   exit 0 when every check passes
//   write <file>                                   prints the listing of what it wrote
//
// A listing line is: hash TAB flag(0/1) TAB base64 of the UTF-8 json.
using System;
using System.Collections.Generic;
using System.IO;
using System.Runtime.Serialization.Formatters.Binary;
using System.Text;
using Fernhollow.Save;

namespace Fernhollow.Interop
{
    public static class Program
    {
        // The game's name hash, written again from its definition.
        public static int NameHash(string name)
        {
            unchecked
            {
                uint h1 = 5381, h2 = 5381;
                for (int i = 0; i < name.Length; i += 2)
                {
                    if (name[i] == '\0') break;
                    h1 = (h1 * 33) ^ name[i];
                    if (i + 1 >= name.Length || name[i + 1] == '\0') break;
                    h2 = (h2 * 33) ^ name[i + 1];
                }
                return (int)(h1 + h2 * 1566083941u);
            }
        }

        static int Fail(string message)
        {
            Console.WriteLine("FAIL: " + message);
            return 1;
        }

        static int Read(string file, string listing, string versionId)
        {
            SaveDatabase db;
            using (var stream = File.OpenRead(file))
                db = (SaveDatabase)new BinaryFormatter().Deserialize(stream);

            string expectedVersion = versionId == "-null-" ? null : versionId;
            if (db.versionId != expectedVersion)
                return Fail("versionId is " + (db.versionId ?? "null"));
            var lines = new List<string>();
            foreach (var line in File.ReadAllLines(listing))
                if (line.Length > 0) lines.Add(line);
            if (db.saveCells == null || db.saveCells.Length != lines.Count)
                return Fail("saveCells holds " + (db.saveCells == null ? "null" : db.saveCells.Length.ToString()));
            if (db.saveCellsList == null || db.saveCellsList.Count != lines.Count)
                return Fail("saveCellsList holds " + (db.saveCellsList == null ? "null" : db.saveCellsList.Count.ToString()));
            for (int i = 0; i < lines.Count; ++i)
            {
                var parts = lines[i].Split('\t');
                int hash = int.Parse(parts[0]);
                bool flag = parts[1] == "1";
                string json = Encoding.UTF8.GetString(Convert.FromBase64String(parts[2]));
                var cell = db.saveCells[i];
                if (cell == null) return Fail("cell " + i + " is null");
                if (cell.hash != hash) return Fail("cell " + i + " hash " + cell.hash + " != " + hash);
                if (cell.json != json) return Fail("cell " + i + " json '" + cell.json + "' != '" + json + "'");
                if (cell.IsReassembled != flag) return Fail("cell " + i + " flag " + cell.IsReassembled);
                if (!ReferenceEquals(cell, db.saveCellsList[i]))
                    return Fail("cell " + i + " of the array and of the list are different objects");
            }
            Console.WriteLine("OK " + lines.Count + " cells");
            return 0;
        }

        static int Write(string file)
        {
            var db = new SaveDatabase();
            db.versionId = "dotnet";
            db.saveCellsList = new List<SaveCell>();
            db.saveCellsList.Add(new SaveCell { hash = NameHash("gold"), json = "{\"amount\":250}", IsReassembled = true });
            db.saveCellsList.Add(new SaveCell { hash = NameHash("Stage"), json = "{\"maxReachedStageId\":2,\"selectedStageId\":1,\"isPlaying\":true,\"time\":12.5}" });
            db.saveCellsList.Add(new SaveCell { hash = NameHash("\u91d1\u5e01"), json = "{\"name\":\"\u91d1\u5e01 \\\"q\\\"\"}" });
            db.saveCells = db.saveCellsList.ToArray();
            using (var stream = File.Create(file))
                new BinaryFormatter().Serialize(stream, db);
            foreach (var cell in db.saveCells)
                Console.WriteLine(cell.hash + "\t" + (cell.IsReassembled ? "1" : "0") + "\t" +
                                  Convert.ToBase64String(Encoding.UTF8.GetBytes(cell.json)));
            return 0;
        }

        public static int Main(string[] args)
        {
            try
            {
                if (args.Length == 4 && args[0] == "read") return Read(args[1], args[2], args[3]);
                if (args.Length == 2 && args[0] == "write") return Write(args[1]);
                if (args.Length == 2 && args[0] == "hash") { Console.WriteLine(NameHash(args[1])); return 0; }
            }
            catch (Exception e)
            {
                return Fail(e.GetType().Name + ": " + e.Message);
            }
            Console.WriteLine("usage: read <file> <listing> <versionId|-null-> | write <file> | hash <name>");
            return 2;
        }
    }
}
