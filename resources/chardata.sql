-- The character store: the character being generated, one named value per
-- row plus three lists. The named rows must exist; the program never inserts
-- them, it only updates them. The lists start empty.

-- Integer values: characteristics, age, term and year, rank and cash.
CREATE TABLE Characteristics (Attribute TEXT NOT NULL, Value INTEGER NOT NULL DEFAULT 0);
-- Flags: college, honours, branch, administrator rank.
CREATE TABLE Booleans (Attribute TEXT NOT NULL, Value BOOLEAN NOT NULL DEFAULT 0);
-- Texts: the current office.
CREATE TABLE Strings (Attribute TEXT NOT NULL, Value TEXT NOT NULL DEFAULT '');
-- The character's skills with their levels, in the order first gained.
CREATE TABLE Skills (Skill TEXT NOT NULL, Level INTEGER NOT NULL);
-- Material benefits with how many of each, in the order first gained.
CREATE TABLE Benefits (Benefit TEXT NOT NULL, Number INTEGER NOT NULL);
-- Schools attended with how often, in the order first attended.
CREATE TABLE SpecialAssignments (Assignment TEXT NOT NULL, Number INTEGER NOT NULL);
-- The lists are looked up by name ignoring case on every addition: an index
-- each keeps that cost the same however long a list grows.
CREATE INDEX SkillsByName ON Skills (Skill COLLATE NOCASE);
CREATE INDEX BenefitsByName ON Benefits (Benefit COLLATE NOCASE);
CREATE INDEX SpecialAssignmentsByName ON SpecialAssignments (Assignment COLLATE NOCASE);

INSERT INTO Characteristics (Attribute, Value) VALUES ('Strength', 0);
INSERT INTO Characteristics (Attribute, Value) VALUES ('Dexterity', 0);
INSERT INTO Characteristics (Attribute, Value) VALUES ('Endurance', 0);
INSERT INTO Characteristics (Attribute, Value) VALUES ('Intelligence', 0);
INSERT INTO Characteristics (Attribute, Value) VALUES ('Education', 0);
INSERT INTO Characteristics (Attribute, Value) VALUES ('Social', 0);
INSERT INTO Characteristics (Attribute, Value) VALUES ('Age', 0);
INSERT INTO Characteristics (Attribute, Value) VALUES ('Term', 0);
INSERT INTO Characteristics (Attribute, Value) VALUES ('Assignment', 0);
INSERT INTO Characteristics (Attribute, Value) VALUES ('Rank', 0);
INSERT INTO Characteristics (Attribute, Value) VALUES ('Cash', 0);

INSERT INTO Booleans (Attribute, Value) VALUES ('College', 0);
INSERT INTO Booleans (Attribute, Value) VALUES ('Honors', 0);
INSERT INTO Booleans (Attribute, Value) VALUES ('Bureaucracy', 0);
INSERT INTO Booleans (Attribute, Value) VALUES ('Administrator', 0);

INSERT INTO Strings (Attribute, Value) VALUES ('Office', '');

-- A character in progress, to resume it after the program stopped without
-- closing: one text row, removed when nothing is left to resume.
CREATE TABLE Resume (Record TEXT NOT NULL);
